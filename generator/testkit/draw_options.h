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

struct Application;

// Completes a drawn application after its parts are written: the tables
// that its applications list (and those no application lists, generated on
// their own) among those it generates; with GenOptions, an online called
// application that takes a map of the online application's map group, in
// the older form where OlderForms puts the seed's applications in it.
void addOptionForms(Application& a, uint64_t seed, uint64_t features);

}  // namespace testkit::randomapps
