// User M codes, M100 to M199: each runs a program of the machine's own, which has no meaning for
// a preview. rs274 refuses them ("Unknown m code used"), so they are taken out of a line before
// rs274 reads it, with their P and Q words (their arguments) unless another code on the line
// takes P or Q.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rodida {

// The line without its user M codes; each one taken out is added to `dropped` ("M101", upper
// case, as written). Comments, parameters ("#<m100>") and expressions are passed as they are.
std::string DropUserMCodes(std::string_view line, std::vector<std::string>& dropped);

}  // namespace rodida
