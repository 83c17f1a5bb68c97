// The pictures of the program, compiled in with the Qt resource system.
#pragma once

#include <string>

namespace res {

// Makes the compiled-in pictures available; cheap to call again.
void InitImages();

// The resource path of picture `id` (":/res/<id>.png"), or "" when there is none.
std::string ImagePath(int id);

}  // namespace res
