// lalrgen: builds packed LALR parse tables from a grammar file at build time.
//
//   lalrgen [--layout statement|exchange|plain] [--prefix NAME] [--header FILE --source FILE] [--include NAME]
//           [--report FILE] [--bison FILE [--bison-trace] [--bison-glr] [--yacc]] GRAMMAR
#include "emit.h"
#include "plain.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "output_file.h"
#include "usage.h"

namespace {

// Printed both for a wrong command line and for --help; the two cases differ only in the flag
// passed to showUsage.
const char kUsage[] =
    "usage: lalrgen [--layout statement|exchange|plain] [--prefix NAME] [--header FILE --source FILE] [--include NAME]\n"
    "               [--report FILE] [--bison FILE [--bison-trace] [--bison-glr] [--yacc]] GRAMMAR\n"
    "Builds the LR parse tables of GRAMMAR and writes them as C++ (--header and --source), a report\n"
    "(--report) or a grammar for bison (--bison); without output files it only checks the grammar.\n"
    "  --help   print this text and exit\n";

// Beyond every character, so getopt_long never confuses it with a short option.
constexpr int kHelpOption = 256;

// main returns this value directly, so showUsage decides the exit status. The false marks a call
// the user did not ask for; --help passes true.
int usage() { return platform::showUsage(kUsage, false); }

// The outputs of a run: each written beside its name and all put in place
// together once every one is whole, so a failed run changes none of them.
class Outputs {
public:
    explicit Outputs(std::string grammar) : grammar_(std::move(grammar)) {}

    // An output that names the grammar, or that exists and is not a regular
    // file (a device, a pipe, a folder), is refused before anything is read.
    bool acceptable(const std::string& path) const {
        // Options that were not given arrive as empty strings and pass here, so main can check the
        // four output paths without asking which are set.
        if (path.empty()) return true;
        if (platform::sameFile(path, grammar_)) {
            std::cerr << "lalrgen: the output " << path << " is the grammar " << grammar_ << "\n";
            return false;
        }
        if (!platform::regularOrAbsent(path)) {
            std::cerr << "lalrgen: the output " << path << " is not a regular file\n";
            return false;
        }
        return true;
    }

    // Writes the content to a new pending output and leaves the target for commit(). Successful
    // calls grow pending_ and names_ together, which lets commit() pair them by index. After
    // false, pending_ is empty and the caller must stop, as main does by returning 1.
    bool add(const std::string& path, const std::string& content) {
        auto& out = pending_.emplace_back(std::make_unique<platform::ReplacingOutput>());
        // stream() is used only once begin() has returned Ok. Empty content counts as written
        // without a call to fwrite; otherwise a short count, such as 100 of 4096 bytes, is a
        // failure.
        bool ok = out->begin(path) == platform::ReplacingOutput::Begin::Ok &&
                  (content.empty() || std::fwrite(content.data(), 1, content.size(), out->stream()) == content.size());
        if (!ok) {
            std::cerr << "lalrgen: cannot write " << path << ": " << std::strerror(errno) << "\n";
            // The message comes first, because work done while the outputs are destroyed could
            // overwrite errno.
            pending_.clear();
        }
        names_.push_back(path);
        return ok;
    }

    // Commits in the order of the add() calls and stops at the first failure.
    bool commit() {
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            if (!pending_[i]->commit()) {
                std::cerr << "lalrgen: cannot write " << names_[i] << ": " << std::strerror(errno) << "\n";
                pending_.clear();
                return false;
            }
        }
        pending_.clear();
        return true;
    }

private:
    std::string grammar_;
    std::vector<std::unique_ptr<platform::ReplacingOutput>> pending_;
    std::vector<std::string> names_;
};

// Keeps what follows the last slash: "gen/lr.h" gives "lr.h", and a path without a slash comes
// back whole.
std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string header, source, include, report, bison, prefix = "lr", layoutName = "statement";
    bool bisonTrace = false, bisonGlr = false, bisonClassic = false;
    static const option options[] = {
        {"layout", required_argument, nullptr, 'l'}, {"header", required_argument, nullptr, 'h'},
        {"source", required_argument, nullptr, 's'}, {"include", required_argument, nullptr, 'i'},
        {"report", required_argument, nullptr, 'r'}, {"bison", required_argument, nullptr, 'b'},
        {"bison-trace", no_argument, nullptr, 't'}, {"bison-glr", no_argument, nullptr, 'g'}, {"prefix", required_argument, nullptr, 'p'},
        {"yacc", no_argument, nullptr, 'y'}, {"help", no_argument, nullptr, kHelpOption},
        {nullptr, 0, nullptr, 0}};
    int opt;
    // The empty short option string leaves only long options, so the letters serve as return
    // codes. An unknown option or a missing argument comes back as '?' and falls to the default
    // case.
    while ((opt = getopt_long(argc, argv, "", options, nullptr)) != -1) {
        switch (opt) {
        case 'l': layoutName = optarg; break;
        case 'h': header = optarg; break;
        case 's': source = optarg; break;
        case 'i': include = optarg; break;
        case 'r': report = optarg; break;
        case 'b': bison = optarg; break;
        case 't': bisonTrace = true; break;
        case 'g': bisonGlr = true; break;
        case 'p': prefix = optarg; break;
        case 'y': bisonClassic = true; break;
        case kHelpOption: return platform::showUsage(kUsage, true);
        default: return usage();
        }
    }
    // After the loop optind is the first argument that is not an option, so this demands exactly
    // one grammar path. Comparing the two empty() results rejects --header without --source and
    // the reverse.
    if (optind + 1 != argc || (layoutName != "statement" && layoutName != "exchange" && layoutName != "plain") ||
        (header.empty() != source.empty()) || ((bisonTrace || bisonGlr || bisonClassic) && bison.empty())) {
        return usage();
    }
    std::string grammarPath = argv[optind];
    Outputs outputs(grammarPath);
    for (const std::string* path : {&header, &source, &report, &bison})
        if (!outputs.acceptable(*path)) return 1;
    try {
        lalr::Grammar grammar = lalr::readGrammarFile(grammarPath);
        // Needs only the grammar, so it comes before the automaton. The text stays pending until
        // commit(), so a conflict found later still leaves the old bison file in place.
        if (!bison.empty() && !outputs.add(bison, lalr::emitBisonGrammar(grammar, bisonTrace, bisonGlr, bisonClassic))) return 1;
        lalr::Automaton automaton(grammar);
        if (layoutName == "plain") {
            // The plain layout keeps every state and needs no packing.
            if (include.empty()) include = baseName(header);
            lalr::PlainFiles plain = lalr::emitPlainTables(automaton, prefix, include, baseName(grammarPath));
            if (!header.empty() && (!outputs.add(header, plain.header) || !outputs.add(source, plain.source))) return 1;
            return outputs.commit() ? 0 : 1;
        }
        // The constructor does the whole table build and throws on an unexpected conflict, so this
        // is also the check of the grammar when no output is named.
        lalr::TableBuilder builder(automaton);
        lalr::Layout layout = layoutName == "exchange" ? lalr::Layout::Exchange : lalr::Layout::Statement;
        if (include.empty()) include = baseName(header);
        lalr::GeneratedFiles files = lalr::emitTables(builder, layout, include, baseName(grammarPath));
        if (!header.empty() && (!outputs.add(header, files.header) || !outputs.add(source, files.source))) return 1;
        if (!report.empty() && !outputs.add(report, files.report)) return 1;
        if (!outputs.commit()) return 1;
    } catch (const std::exception& e) {
        // commit() is the last step of either layout, so outputs added before an exception are not
        // put in place.
        std::cerr << "lalrgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
