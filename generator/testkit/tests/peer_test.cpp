#include <gtest/gtest.h>
#include <fstream>
#include <iostream>
#include "cobc.h"
#include "programrun.h"
using namespace testkit;
class Dump : public ProgramRunFixture {};
TEST_F(Dump, Programs) {
  for (auto [t, type] : {std::pair{kTarget4, kMainBatch}, {kTarget7, kCalledBatch}, {kTarget4, kCalledBatch}, {kTarget7, kMainBatch}}) {
    run(t, applOfType(type));
    auto r = cobcCheck(text_, t.number, dir_, "P");
    std::cout << "=== " << t.number << " " << int(type) << (r.passed ? " passed\n" : " failed\n") << r.output;
    std::string prepared = r.source;
    for (auto& n : undefinedNames(r.output)) for (auto& l : standInDeclaration(prepared, n)) std::cout << l << "\n";
  }
}
