#include "soccer_frontend/TeamTables.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "engine_interface/render/Texture.h"
#include "soccer_frontend/TeamPictures.h"

namespace soccer_frontend {
namespace {

using eng::Color;
constexpr auto kH = eng::StripeDirection::Horizontal;
constexpr auto kV = eng::StripeDirection::Vertical;

// Flag colours.
constexpr Color kRed{0.80f, 0.08f, 0.12f}, kWhite{1.f, 1.f, 1.f}, kBlue{0.05f, 0.20f, 0.55f},
    kSky{0.45f, 0.70f, 0.90f}, kGreen{0.0f, 0.50f, 0.25f}, kYellow{1.f, 0.80f, 0.f},
    kBlack{0.05f, 0.05f, 0.05f}, kOrange{1.f, 0.50f, 0.05f}, kGold{0.85f, 0.65f, 0.10f},
    kMaroon{0.50f, 0.05f, 0.20f}, kBrown{0.45f, 0.30f, 0.15f}, kLightBlue{0.0f, 0.60f, 0.85f};

// One row of the world table. The words are not the full picture name: WorldPictureName puts the
// row's index in front, so the name depends on the row's position as well as its text.
struct WorldTeam {
    const char* words; // the country's name, words joined by "-"
    FlagLook look;
};

// Alphabetical; the selection menu's default sides are entries 64 and 23.
const std::vector<WorldTeam>& WorldTable() {
    static const std::vector<WorldTeam> table{
        {"Albania", {{kRed}, kH, Emblem::Disc, kBlack}},
        {"Algeria", {{kGreen, kWhite}, kV, Emblem::Disc, kRed}},
        {"Argentina", {{kSky, kWhite, kSky}, kH, Emblem::Disc, kGold}},
        {"Australia", {{kBlue}, kH, Emblem::Canton, kRed, kWhite}},
        {"Austria", {{kRed, kWhite, kRed}, kH}},
        {"Belgium", {{kBlack, kYellow, kRed}, kV}},
        {"Bolivia", {{kRed, kYellow, kGreen}, kH}},
        {"Bosnia-and-Herzegovina", {{kBlue}, kH, Emblem::HoistTriangle, kYellow}},
        {"Brazil", {{kGreen}, kH, Emblem::Diamond, kYellow, kBlue}},
        {"Bulgaria", {{kWhite, kGreen, kRed}, kH}},
        {"Cameroon", {{kGreen, kRed, kYellow}, kV}},
        {"Canada", {{kRed, kWhite, kWhite, kRed}, kV, Emblem::Disc, kRed}},
        {"Chile", {{kWhite, kRed}, kH, Emblem::Canton, kBlue, kWhite}},
        {"China", {{kRed}, kH, Emblem::Canton, kRed, kYellow}},
        {"Colombia", {{kYellow, kYellow, kBlue, kRed}, kH}},
        {"Costa-Rica", {{kBlue, kWhite, kRed, kWhite, kBlue}, kH}},
        {"Croatia", {{kRed, kWhite, kBlue}, kH, Emblem::Disc, kRed}},
        {"Czechia", {{kWhite, kRed}, kH, Emblem::HoistTriangle, kBlue}},
        {"Denmark", {{kRed}, kH, Emblem::NordicCross, kWhite}},
        {"Ecuador", {{kYellow, kYellow, kBlue, kRed}, kH, Emblem::Disc, kBrown}},
        {"Egypt", {{kRed, kWhite, kBlack}, kH, Emblem::Disc, kGold}},
        {"England", {{kWhite}, kH, Emblem::CentreCross, kRed}},
        {"Estonia", {{kBlue, kBlack, kWhite}, kH}},
        {"Finland", {{kWhite}, kH, Emblem::NordicCross, kBlue}},
        {"France", {{kBlue, kWhite, kRed}, kV}},
        {"Germany", {{kBlack, kRed, kGold}, kH}},
        {"Ghana", {{kRed, kGold, kGreen}, kH, Emblem::Disc, kBlack}},
        {"Greece",
         {{kBlue, kWhite, kBlue, kWhite, kBlue, kWhite, kBlue, kWhite, kBlue}, kH, Emblem::Canton, kBlue}},
        {"Hungary", {{kRed, kWhite, kGreen}, kH}},
        {"Iceland", {{kBlue}, kH, Emblem::NordicCross, kWhite, kRed}},
        {"Iran", {{kGreen, kWhite, kRed}, kH, Emblem::Disc, kRed}},
        {"Ireland", {{kGreen, kWhite, kOrange}, kV}},
        {"Italy", {{kGreen, kWhite, kRed}, kV}},
        {"Ivory-Coast", {{kOrange, kWhite, kGreen}, kV}},
        {"Jamaica", {{kGreen}, kH, Emblem::Saltire, kGold}},
        {"Japan", {{kWhite}, kH, Emblem::Disc, kRed}},
        {"Lithuania", {{kYellow, kGreen, kRed}, kH}},
        {"Luxembourg", {{kRed, kWhite, kLightBlue}, kH}},
        {"Mali", {{kGreen, kGold, kRed}, kV}},
        {"Mexico", {{kGreen, kWhite, kRed}, kV, Emblem::Disc, kBrown}},
        {"Morocco", {{kRed}, kH, Emblem::Disc, kGreen}},
        {"Netherlands", {{kRed, kWhite, kBlue}, kH}},
        {"New-Zealand", {{kBlue}, kH, Emblem::Canton, kRed, kWhite}},
        {"Nigeria", {{kGreen, kWhite, kGreen}, kV}},
        {"North-Macedonia", {{kRed}, kH, Emblem::Disc, kYellow}},
        {"Norway", {{kRed}, kH, Emblem::NordicCross, kWhite, kBlue}},
        {"Paraguay", {{kRed, kWhite, kBlue}, kH, Emblem::Disc, kGold}},
        {"Peru", {{kRed, kWhite, kRed}, kV}},
        {"Poland", {{kWhite, kRed}, kH}},
        {"Portugal", {{kGreen, kRed, kRed}, kV, Emblem::Disc, kYellow}},
        {"Qatar", {{kWhite, kMaroon, kMaroon, kMaroon}, kV}},
        {"Romania", {{kBlue, kYellow, kRed}, kV}},
        {"Russia", {{kWhite, kBlue, kRed}, kH}},
        {"Saudi-Arabia", {{kGreen}, kH, Emblem::Disc, kWhite}},
        {"Scotland", {{kBlue}, kH, Emblem::Saltire, kWhite}},
        {"Senegal", {{kGreen, kYellow, kRed}, kV, Emblem::Disc, kGreen}},
        {"Serbia", {{kRed, kBlue, kWhite}, kH, Emblem::Disc, kRed}},
        {"Slovakia", {{kWhite, kBlue, kRed}, kH, Emblem::Disc, kRed}},
        {"Slovenia", {{kWhite, kBlue, kRed}, kH, Emblem::Canton, kBlue}},
        {"South-Africa", {{kRed, kWhite, kGreen, kWhite, kBlue}, kH, Emblem::HoistTriangle, kBlack}},
        {"South-Korea", {{kWhite}, kH, Emblem::SplitDisc, kRed, kBlue}},
        {"Spain", {{kRed, kYellow, kYellow, kRed}, kH}},
        {"Sweden", {{kBlue}, kH, Emblem::NordicCross, kYellow}},
        {"Switzerland", {{kRed}, kH, Emblem::ShortCross, kWhite}},
        {"Tunisia", {{kRed}, kH, Emblem::CrescentStar, kRed, kWhite}},
        {"Turkey", {{kRed}, kH, Emblem::CrescentStar, kWhite}},
        {"Ukraine", {{kBlue, kYellow}, kH}},
        {"United-States",
         {{kRed, kWhite, kRed, kWhite, kRed, kWhite, kRed}, kH, Emblem::Canton, kBlue, kWhite}},
        {"Uruguay", {{kWhite, kSky, kWhite, kSky, kWhite}, kH, Emblem::Canton, kWhite, kGold}},
        {"Wales", {{kWhite, kGreen}, kH, Emblem::Disc, kRed}},
    };
    return table;
}

// The name serves as team name, texture name and lookup key alike, so it must be unique across the
// club leagues. Its first character is also the letter painted on the crest, which makes "Costa
// Brava CF" a shield with a C.
struct Club {
    const char* name;
    CrestLook look;
};

// Invented clubs, twelve a league.
const std::vector<Club>& ClubTable(int league) {
    // The outer list has no entry for the world teams, so league 1 sits at position 0. A further
    // league added here shows up only if kLeagueTables covers its number too, because the loops
    // below stop at that constant.
    static const std::vector<std::vector<Club>> leagues{
        {
            // 1: the southern league
            {"Costa Brava CF", {kBlue, kWhite, CrestPattern::Stripes}},
            {"Sierra Alta", {kRed, kWhite, CrestPattern::Band}},
            {"Puerto Sol", {kYellow, kBlue, CrestPattern::Halves}},
            {"Valle Verde", {kGreen, kWhite, CrestPattern::Chevron}},
            {"Castillo Rojo", {kRed, kGold, CrestPattern::Plain}},
            {"Los Olivos", {kGreen, kYellow, CrestPattern::Stripes}},
            {"Rio Claro", {kSky, kWhite, CrestPattern::Band}},
            {"Atalaya CF", {kMaroon, kWhite, CrestPattern::Halves}},
            {"Montemayor", {kWhite, kRed, CrestPattern::Chevron}},
            {"Playa Dorada", {kGold, kBlack, CrestPattern::Stripes}},
            {"Torre Blanca", {kWhite, kBlue, CrestPattern::Band}},
            {"Cerro Negro CF", {kBlack, kWhite, CrestPattern::Halves}},
        },
        {
            // 2: the island league
            {"Ashgrove Rovers", {kGreen, kWhite, CrestPattern::Band}},
            {"Kingsmoor Town", {kBlue, kYellow, CrestPattern::Chevron}},
            {"Redbrook United", {kRed, kWhite, CrestPattern::Plain}},
            {"Fallowfield Athletic", {kOrange, kBlack, CrestPattern::Stripes}},
            {"Harbourside FC", {kLightBlue, kWhite, CrestPattern::Halves}},
            {"Oakhollow Wanderers", {kBrown, kGold, CrestPattern::Band}},
            {"Saltmarsh City", {kSky, kBlue, CrestPattern::Chevron}},
            {"Thistlecombe Albion", {kMaroon, kSky, CrestPattern::Stripes}},
            {"Westerleigh Rangers", {kBlue, kWhite, CrestPattern::Halves}},
            {"Copperhill United", {kOrange, kWhite, CrestPattern::Plain}},
            {"Ravenscar Borough", {kBlack, kRed, CrestPattern::Band}},
            {"Milldale Forest", {kGreen, kBrown, CrestPattern::Chevron}},
        },
        {
            // 3: the northern league
            {"Nordheim FC", {kRed, kWhite, CrestPattern::Halves}},
            {"Eichenau SV", {kGreen, kWhite, CrestPattern::Band}},
            {"Waldeck 09", {kBlack, kYellow, CrestPattern::Stripes}},
            {"Steinbach FC", {kBlue, kWhite, CrestPattern::Chevron}},
            {"Kranichfeld VfR", {kWhite, kRed, CrestPattern::Plain}},
            {"Lindenau Eintracht", {kMaroon, kGold, CrestPattern::Band}},
            {"Bergstadt SC", {kSky, kBlack, CrestPattern::Halves}},
            {"Rheinwiese TuS", {kBlue, kYellow, CrestPattern::Stripes}},
            {"Morgenrot FC", {kOrange, kBlack, CrestPattern::Chevron}},
            {"Hafenstadt SpVgg", {kLightBlue, kWhite, CrestPattern::Band}},
            {"Falkenberg Union", {kRed, kBlack, CrestPattern::Stripes}},
            {"Sonnenfeld SV", {kYellow, kGreen, CrestPattern::Halves}},
        },
        {
            // 4: the peninsula league
            {"Collina AC", {kRed, kBlack, CrestPattern::Stripes}},
            {"Vallombra US", {kBlue, kBlack, CrestPattern::Stripes}},
            {"Marea Sporting", {kLightBlue, kWhite, CrestPattern::Band}},
            {"Torrente FC", {kMaroon, kGold, CrestPattern::Halves}},
            {"Fontana Blu AS", {kSky, kWhite, CrestPattern::Chevron}},
            {"Campagna Virtus", {kGreen, kWhite, CrestPattern::Plain}},
            {"Montefiorito US", {kYellow, kRed, CrestPattern::Band}},
            {"Lucciola AC", {kBlack, kYellow, CrestPattern::Halves}},
            {"Vigneto SS", {kMaroon, kSky, CrestPattern::Stripes}},
            {"Selva Audace", {kGreen, kBlack, CrestPattern::Chevron}},
            {"Faro Polisportiva", {kWhite, kBlue, CrestPattern::Band}},
            {"Girasole FC", {kGold, kGreen, CrestPattern::Plain}},
        },
        {
            // 5: the western league
            {"Belle-Rive FC", {kBlue, kRed, CrestPattern::Halves}},
            {"Montclair AS", {kGreen, kWhite, CrestPattern::Stripes}},
            {"Lavande Olympique", {kSky, kWhite, CrestPattern::Band}},
            {"Marinier Stade", {kRed, kBlack, CrestPattern::Chevron}},
            {"Beaupre RC", {kYellow, kBlue, CrestPattern::Plain}},
            {"Valmont US", {kMaroon, kWhite, CrestPattern::Stripes}},
            {"Pontvert FC", {kGreen, kYellow, CrestPattern::Halves}},
            {"Roche-Noire SC", {kBlack, kWhite, CrestPattern::Band}},
            {"Clairbois AS", {kOrange, kBlue, CrestPattern::Chevron}},
            {"Soleil Racing", {kGold, kRed, CrestPattern::Stripes}},
            {"Ile-Douce FC", {kLightBlue, kGold, CrestPattern::Halves}},
            {"Arcenciel Stade", {kWhite, kGreen, CrestPattern::Plain}},
        },
    };
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::vector<Club> none;
    // League 0, negative numbers and numbers past the last list give the empty list. The range
    // test comes before the subtraction and cast, since league 0 would otherwise become a huge
    // unsigned index.
    return league >= 1 && league <= static_cast<int>(leagues.size())
               ? leagues[static_cast<size_t>(league - 1)]
               : none;
}

// Builds the picture name of a world team: index 8 with "Brazil" gives "Flag008-Brazil".
// BuildTables and EnsureTeamPicture both call it, so a change of format reaches the listed names
// and the lookup keys together.
std::string WorldPictureName(int index, const char* words) {
    // With a 32-bit int, 16 characters hold the prefix for any non-negative index: 4 letters, up
    // to 10 digits, the hyphen and the terminating zero. Three digits is a minimum width, so a
    // larger index lengthens the prefix instead of being cut.
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "Flag%03d-", index);
    return prefix + std::string(words);
}

std::vector<std::vector<std::string>> BuildTables() {
    // All the lists are created up front, so a league that ClubTable does not know stays an empty
    // list and can still be indexed.
    std::vector<std::vector<std::string>> tables(kLeagueTables);
    const auto& world = WorldTable();
    // Keeps the order of WorldTable, so an index into table 0 equals the number in the name found
    // there.
    for (size_t i = 0; i < world.size(); ++i)
        tables[0].push_back(WorldPictureName(static_cast<int>(i), world[i].words));
    // Starts at 1 because table 0 was filled with the world teams above; the league number is used
    // unshifted here, while ClubTable subtracts 1 itself.
    for (int league = 1; league < kLeagueTables; ++league)
        for (const Club& c : ClubTable(league))
            tables[static_cast<size_t>(league)].emplace_back(c.name);
    return tables;
}

// The first call builds the lists and later calls return the same object, so references handed out
// by LeagueTeams stay valid while the program runs.
const std::vector<std::vector<std::string>>& Tables() {
    static const std::vector<std::vector<std::string>> tables = BuildTables();
    return tables;
}

} // namespace

// Gives the picture names of one league, in table order. A number outside the tables yields an
// empty list instead of an error, so a caller must check the size before it indexes or takes a
// remainder by it.
const std::vector<std::string>& LeagueTeams(int league) {
    static const std::vector<std::string> none;
    if (league < 0 || league >= kLeagueTables) return none;
    return Tables()[static_cast<size_t>(league)];
}

// Makes sure the texture for a team name is in the library, painting it on the first request. The
// result tells whether the name belongs to a team, not whether anything was painted: a second call
// for the same name also returns true.
bool EnsureTeamPicture(const std::string& pictureName) {
    // Name -> how to paint it, built once: world flags by their prefixed name, crests by club name.
    struct Recipe {
        // Each recipe has one of the two pointers set, as the numbered prefix keeps world names
        // apart from the club names. The painting step relies on this and takes the club whenever
        // there is no flag.
        const FlagLook* flag = nullptr;
        const Club* club = nullptr;
    };
    // The lambda runs once, on the first call, and later calls reuse the map. The pointers it
    // stores stay valid because they lead into static const tables that are not resized.
    static const std::unordered_map<std::string, Recipe> recipes = [] {
        std::unordered_map<std::string, Recipe> m;
        const auto& world = WorldTable();
        for (size_t i = 0; i < world.size(); ++i)
            m[WorldPictureName(static_cast<int>(i), world[i].words)].flag = &world[i].look;
        // Two clubs of the same name would share one key, and the later one's crest would be
        // painted for both.
        for (int league = 1; league < kLeagueTables; ++league)
            for (const Club& c : ClubTable(league))
                m[c.name].club = &c;
        return m;
    }();
    // The name must match exactly, prefix included: "Brazil" finds nothing, "Flag008-Brazil" does.
    auto it = recipes.find(pictureName);
    if (it == recipes.end()) return false;
    // Asked after the recipe lookup, so a texture that is in the library but is no team's picture
    // still gives false. A picture already registered under a team's name is kept and not painted
    // again.
    if (eng::TextureLibrary::Has(pictureName)) return true;
    // The painted texture takes pictureName as its own name, which is the name the library check
    // above asks for on the next call.
    if (it->second.flag)
        eng::TextureLibrary::Add(PaintFlag(pictureName, *it->second.flag));
    else
        eng::TextureLibrary::Add(PaintCrest(pictureName, it->second.club->look, it->second.club->name[0]));
    return true;
}

TeamRating TeamRatings(const std::string& pictureName, int league) {
    // World teams, la Liga, Premier League, Bundesliga, Serie A, Ligue 1.
    static constexpr float kLevel[kLeagueTables] = {58.f, 72.f, 74.f, 70.f, 70.f, 66.f};
    const float level = league >= 0 && league < kLeagueTables ? kLevel[league] : 50.f;
    std::uint32_t h = 2166136261u; // FNV-1a: fixed across runs and platforms
    for (unsigned char c : pictureName)
        h = (h ^ c) * 16777619u;
    auto spread = [&h] {
        const float v = static_cast<float>(h % 37u) - 18.f; // -18..18
        h = h / 37u + (h << 7);
        return v;
    };
    auto rate = [&](float v) { return std::clamp(level + v, 20.f, 95.f); };
    TeamRating r;
    r.attack = rate(spread());
    r.midfield = rate(spread());
    r.defence = rate(spread());
    return r;
}

} // namespace soccer_frontend
