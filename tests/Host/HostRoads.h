#pragma once
#include <string>

namespace hostroads {

// The logo, the title's notice closed and its enter button: the flow reaches the field.
inline const std::string kIntoTheField = "wait 290\ntap 990 600\nwait 5\ntap 640 150\n";

// The town's opening story on a new game: two lines, each a tap to finish and one to go on.
inline const std::string kTheTownsOpening =
    "wait 100\ntap 640 360\nwait 1\ntap 640 360\nwait 1\ntap 640 360\nwait 1\ntap 640 360\nwait 30\n";

}  // namespace hostroads
