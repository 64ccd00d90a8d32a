#pragma once
// Reading the training data file safely: it comes from outside the game (shipped, recorded, or
// put there by hand), so it is opened without waiting on it, only as a regular file (a FIFO with
// no writer would hold the frame loop in open() for ever, a device never ends, a folder is no
// file), and read line by line within fixed limits, so a damaged or hostile file costs at most
// a few megabytes and is answered with a message that says what is wrong.
#include <string>
#include <vector>

namespace neural {

// The folder of the game's shipped data: $POCKETARENA_DATA when set, else the first of
// "data" beside the executable, one folder up from it (the build tree), or
// "../share/pocketarena/data" from it (an installed game) that holds the training file;
// else "data" in the working folder.
std::string GameDataFolder();

class TrainingFileReader {
public:
    // A full recording (40,001 lines of ten fields) is under 10 MB; a line of the widest sensor
    // fan the recorder makes is under 1 KB.
    static constexpr long long kMaxFileBytes = 64LL << 20;
    static constexpr std::size_t kMaxLineBytes = 64 << 10;

    TrainingFileReader() = default;
    ~TrainingFileReader();
    TrainingFileReader(const TrainingFileReader&) = delete;
    TrainingFileReader& operator=(const TrainingFileReader&) = delete;

    // False with the reason in `error` when `path` cannot be read as a training file.
    bool Open(const std::string& path, std::string& error);
    // The next line without its end ("\n", or "\r\n"); false at the end of the file, or on an
    // error (then `error` says which line and why).
    bool NextLine(std::string& line, std::string& error);

private:
    bool Fill(std::string& error); // more bytes into m_buf; false at the end or on an error

    int m_fd = -1;
    std::string m_path;
    std::vector<char> m_buf;
    std::size_t m_pos = 0, m_end = 0;
    long long m_bytesRead = 0;
    long m_lineNumber = 0;
};

} // namespace neural
