// Preferences store timings, one line:
//   prefs set_ns=A commit50_us=B load1000_ms=C
// set_ns: one SetInt on an existing key (map write + changed-key mark), median over rounds.
// commit50_us: CommitIfDirty with 50 changed keys on a 1,000-key file store, median.
// load1000_ms: OpenFile of a 1,000-key store (lock, check, load), median.
// The store file lives in a fresh folder under $TMPDIR (else /tmp), removed afterwards.
#include "engine_interface/core/Log.h"
#include "engine_interface/prefs/PlayerPrefs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

std::vector<std::string> MakeKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back("shopItem-" + std::to_string(i));
    return keys;
}

// Fills a store with 1,000 keys of the three types, as a grown-up profile would hold.
void Fill(eng::PrefsStore& store, const std::vector<std::string>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i % 10 == 0)
            store.SetString(keys[i], "team name " + std::to_string(i));
        else if (i % 10 == 1)
            store.SetFloat(keys[i], static_cast<float>(i) * 0.5f);
        else
            store.SetInt(keys[i], static_cast<int>(i));
    }
}

volatile int g_sink;

} // namespace

int main() {
    eng::SetLogQuiet(true);
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/prefs-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string path = pattern + "/prefs.db";
    const std::vector<std::string> keys = MakeKeys(1000);

    // Writes: rounds of 1,000 sets (every key becomes changed once per round), then a commit
    // of the in-memory store that only clears the changed marks (not timed).
    std::vector<double> setNs;
    {
        auto store = eng::PrefsStore::OpenInMemory();
        Fill(*store, keys);
        store->CommitIfDirty();
        for (int round = 0; round < 2000; ++round) {
            const auto start = Clock::now();
            for (size_t i = 0; i < keys.size(); ++i)
                store->SetInt(keys[i], round + static_cast<int>(i));
            setNs.push_back(Since(start) / static_cast<double>(keys.size()));
            store->CommitIfDirty();
        }
        g_sink = store->GetInt(keys[5]);
    }

    // Commits of 50 changed keys into a 1,000-key file.
    std::vector<double> commitUs;
    {
        auto store = eng::PrefsStore::OpenFile(path);
        Fill(*store, keys);
        store->CommitIfDirty();
        for (int round = 0; round < 300; ++round) {
            for (int i = 0; i < 50; ++i)
                store->SetInt(keys[(round * 50 + i) % keys.size()], round);
            const auto start = Clock::now();
            if (!store->CommitIfDirty()) {
                std::fprintf(stderr, "commit failed\n");
                return 1;
            }
            commitUs.push_back(Since(start) / 1000.0);
        }
    }

    // Opening and loading the 1,000-key store (closed in between, as at a restart).
    std::vector<double> loadMs;
    for (int round = 0; round < 50; ++round) {
        const auto start = Clock::now();
        auto store = eng::PrefsStore::OpenFile(path);
        loadMs.push_back(Since(start) / 1e6);
        if (store->Size() != keys.size()) {
            std::fprintf(stderr, "loaded %zu keys\n", store->Size());
            return 1;
        }
    }

    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    std::printf("prefs set_ns=%.1f commit50_us=%.0f load1000_ms=%.2f\n", Median(setNs), Median(commitUs),
                Median(loadMs));
    return 0;
}
