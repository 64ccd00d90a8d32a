#pragma once
// Where the running game's executable lives, for files that travel with it (its shipped data, a
// last-resort preferences file): a moved or installed game finds them without a path fixed
// when it was built.
#include <string>

namespace eng {

// The executable's folder with a trailing '/', or "" where the system does not say.
std::string ExecutableFolder();

} // namespace eng
