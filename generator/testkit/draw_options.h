// Generation options, target systems, file associations and table uses of
// the random applications (GenOptions), and the keywords, options and column
// types of their tables (TableForms).
//
// Both are passes over an exchange text that the drawer has written: they
// add forms with a generator of their own seeded from the seed, so that
// every other draw of a seed stays as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testkit::randomapps {

// Adds to `parts` the forms of the features of `features` among GenOptions
// and TableForms, drawn from `seed`; `parts` unchanged when neither is on.
std::string drawOptions(const std::string& parts, uint64_t seed, uint64_t features);

// The tables that the application `app` of `parts` lists with a table use
// (":TABREC ... TYPE=TABLE"), in their order.
std::vector<std::string> listedTables(const std::string& parts, const std::string& app);

// The tables of `parts` that no application lists, generated on their own.
std::vector<std::string> unlistedTables(const std::string& parts);

}  // namespace testkit::randomapps
