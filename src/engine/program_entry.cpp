#include "engine/program_entry.h"

int ProgramMain(const std::vector<std::string>& /*args*/) { return 0; }
