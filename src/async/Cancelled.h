#pragma once

namespace velmora::async {

// Thrown inside a cancelled child of a TaskScope when it resumes from a wait.
// Deliberately not a std::exception: handlers that turn failures into screen
// errors catch std::exception (or ApiException) and so let it pass; only the
// scope's supervisor swallows it.
struct Cancelled {};

}  // namespace velmora::async
