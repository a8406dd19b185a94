// quarrowen-author: the content tool. See AuthorCommands.h for its commands.

#include <iostream>
#include <string>
#include <vector>

#include "app/author/AuthorCommands.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  // The tool speaks through its own output; the engine's console stays quiet.
  engine::Console::EchoToStderr(false);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return game::author::RunAuthor(arguments, std::cout, std::cerr);
}
