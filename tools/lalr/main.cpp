// lalrgen: builds packed LALR parse tables from a grammar file at build time.
//
//   lalrgen [--layout statement|exchange|plain] [--prefix NAME] [--header FILE --source FILE] [--include NAME]
//           [--report FILE] [--bison FILE [--bison-trace] [--bison-glr] [--yacc]] GRAMMAR
#include "emit.h"
#include "plain.h"

#include <getopt.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

void usage() {
    std::cerr << "usage: lalrgen [--layout statement|exchange|plain] [--prefix NAME] [--header FILE --source FILE] [--include NAME]\n"
                 "               [--report FILE] [--bison FILE [--bison-trace] [--bison-glr] [--yacc]] GRAMMAR\n";
}

// Writes through a temporary file so that an interrupted run leaves no half file behind.
bool writeFile(const std::string& path, const std::string& content) {
    std::string temp = path + ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f || !(f << content) || !f.flush()) {
            std::cerr << "lalrgen: cannot write " << temp << "\n";
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::cerr << "lalrgen: cannot rename " << temp << " to " << path << "\n";
        return false;
    }
    return true;
}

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
        {"yacc", no_argument, nullptr, 'y'},
        {nullptr, 0, nullptr, 0}};
    int opt;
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
        default: usage(); return 2;
        }
    }
    if (optind + 1 != argc || (layoutName != "statement" && layoutName != "exchange" && layoutName != "plain") ||
        (header.empty() != source.empty()) || ((bisonTrace || bisonGlr || bisonClassic) && bison.empty())) {
        usage();
        return 2;
    }
    std::string grammarPath = argv[optind];
    try {
        lalr::Grammar grammar = lalr::readGrammarFile(grammarPath);
        if (!bison.empty() && !writeFile(bison, lalr::emitBisonGrammar(grammar, bisonTrace, bisonGlr, bisonClassic))) return 1;
        lalr::Automaton automaton(grammar);
        if (layoutName == "plain") {
            // The plain layout keeps every state and needs no packing.
            if (include.empty()) include = baseName(header);
            lalr::PlainFiles plain = lalr::emitPlainTables(automaton, prefix, include, baseName(grammarPath));
            if (!header.empty() && (!writeFile(header, plain.header) || !writeFile(source, plain.source))) return 1;
            return 0;
        }
        lalr::TableBuilder builder(automaton);
        lalr::Layout layout = layoutName == "exchange" ? lalr::Layout::Exchange : lalr::Layout::Statement;
        if (include.empty()) include = baseName(header);
        lalr::GeneratedFiles files = lalr::emitTables(builder, layout, include, baseName(grammarPath));
        if (!header.empty() && (!writeFile(header, files.header) || !writeFile(source, files.source))) return 1;
        if (!report.empty() && !writeFile(report, files.report)) return 1;
    } catch (const std::exception& e) {
        std::cerr << "lalrgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
