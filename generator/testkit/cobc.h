// The generator tests' names for the delivered cobc syntax check
// (cobccheck.h), which prepares a written program for cobc, names the edits it
// makes and runs cobc against the stand-in copy members.
#pragma once

#include <string>
#include <vector>

#include "cobccheck.h"

namespace testkit {

using cobccheck::addOwed;
using cobccheck::copybookDir;
using cobccheck::filterExec;
using cobccheck::holdsProgram;
using cobccheck::isMappingProgram;
using cobccheck::OwedIn;
using cobccheck::OwedName;
using cobccheck::owedNames;
using cobccheck::OwedPattern;
using cobccheck::owedPatterns;
using cobccheck::owedDataPatterns;
using cobccheck::standInDeclaration;
using cobccheck::undefinedNames;
using cobccheck::CobcResult;

// What cobc is given for a program written for `target`.
inline std::string prepareForCobc(const std::string& program, int target) {
  return cobccheck::prepare(program, target).text;
}

// The check of `program` in `workDir`/`name`.cbl (cobccheck::check, nothing kept).
inline CobcResult cobcCheck(const std::string& program, int target, const std::string& workDir,
                            const std::string& name = "PROGRAM") {
  return cobccheck::check(program, target, workDir, name);
}

}  // namespace testkit
