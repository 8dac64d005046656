// Runs random applications through esfgen: for each seed, the valid
// application or the one with a user's mistake, on targets 4, 7 and 3 or 5,
// judged as the test kit's driver judges them. Each failing application is
// kept in a folder with FAILED.txt saying what failed. With --run, the
// valid applications of the run features are generated, compiled and run on
// drawn inputs and compared with the model of their meaning.
#include <getopt.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "coverage.h"
#include "mistakes.h"
#include "fixtures.h"
#include "modelruns.h"
#include "randomrun.h"

namespace ra = testkit::randomapps;

namespace {

// The caller picks the stream: stdout when help was asked for, stderr when the command line was
// refused.
void usage(FILE* to) {
  std::fprintf(to,
               "usage: randomapps --esfgen PROGRAM [options]\n"
               "  --mode valid|mistakes|both   which applications (default both)\n"
               "  --seed N                     the first seed (default 1)\n"
               "  --count N                    seeds to run (default 1)\n"
               "  --seconds S                  run further seeds until S seconds have passed\n"
               "  --work DIR                   scratch folder (default: a new one in /tmp)\n"
               "  --keep DIR                   where failing applications are kept (default: the\n"
               "                               scratch folder)\n"
               "  --features SPEC              features drawn: a number or names joined by + and -\n"
               "                               from all, default or none (default: default)\n"
               "  --mistakes SPEC              mistakes made, as --features (default: default)\n"
               "  --limit S                    time limit of each esfgen run (default 120)\n"
               "  --write DIR                  only write the folder of the first seed into DIR\n"
               "  --list                       name the features and mistakes\n"
               "  --messages                   run each mistake of the message table once, on the\n"
               "                               first seed from --seed that can hold it\n"
               "  --coverage                   only print what the seeds draw (entry, times drawn),\n"
               "                               then the entries never drawn with their reason;\n"
               "                               without --count, over the seeds CI runs\n"
               "  --choose                     with --coverage: print what each of the first --count\n"
               "                               seeds (default 32 valid, 24 mistakes) draws beyond\n"
               "                               CI's fixed draws, a set of them that draws it all, and\n"
               "                               the first seed of each message mistake seed 1 cannot hold\n"
               "  --flow FILE --target N       only print the flow faults of a written program\n"
               "  --run                        run the valid applications of the run features (those of\n"
               "                               --features that run here) on drawn inputs for targets 4\n"
               "                               and 7 and compare each run with the model of their meaning\n"
               "  --jobs J                     with --run: seeds run in J processes (default 1)\n"
               "  --out DIR                    with --run: the build's output folder (default: the\n"
               "                               folder of --esfgen)\n"
               "  --tools DIR                  with --run: the folder of cobrun.sh and cobload.sh\n");
}

// The sums of one process, or of all of them once added up. The field failed counts seeds, not
// runs, and decides the exit code of --run. The parent reads the five numbers back in the order
// the child writes them.
struct RunCounts {
  long seeds = 0, compared = 0, differences = 0, notCompared = 0, failed = 0;
};

// The seeds first, first + jobs, ... of one process of --run, until `count`
// seeds of all processes have run and `seconds` have passed; each seed's
// outcome on a line of its own.
RunCounts runModelSeeds(uint64_t first, long count, long seconds, int job, int jobs,
                        const testkit::randomapps::ModelRunOptions& o) {
  namespace ra = testkit::randomapps;
  RunCounts c;
  const auto start = std::chrono::steady_clock::now();
  // The offset n is counted over all processes, so no two of them share a seed. With first 1 and 3
  // jobs, job 1 takes the offsets 1, 4, 7 and so the seeds 2, 5, 8.
  for (uint64_t n = static_cast<uint64_t>(job);; n += static_cast<uint64_t>(jobs)) {
    const long elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    // Both limits must be reached before the loop ends; with seconds 0 the count alone decides.
    // For a count of 5 and 3 jobs, job 1 runs the offsets 1 and 4 and stops at 7. The time is
    // looked at only between seeds, so a seed once started runs to its end.
    if (static_cast<long>(n) >= count && (seconds == 0 || elapsed >= seconds)) break;
    const uint64_t s = first + n;
    const ra::ModelVerdict v = ra::runModelSeed(s, o, testkit::meaning::run);
    ++c.seeds;
    c.compared += v.compared;
    c.differences += v.differences;
    c.notCompared += v.notCompared;
    std::string text = "seed " + std::to_string(s) + " run: " + std::to_string(v.compared) + " compared, " +
                       std::to_string(v.differences) + " differences, " + std::to_string(v.notCompared) +
                       " not compared";
    // Runs that could not be compared are told with their reasons, but they do not fail the seed
    // here: only the verdict's passed() decides that.
    for (const auto& [why, runs] : v.notComparedWhy) text += " (" + std::to_string(runs) + ": " + why + ")";
    for (const auto& [why, runs] : v.placesNotComparedWhy)
      text += " (" + std::to_string(runs) + " with print places not compared: " + why + ")";
    if (!v.passed()) {
      ++c.failed;
      text += ", FAILED, kept in " + v.kept;
      for (const std::string& f : v.faults) text += "\n  " + f;
    }
    // One write per seed, so the lines of parallel processes do not mix.
    text += "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
  return c;
}

}  // namespace

// Reads all options first, then does one job, the first one asked for in this order: flow,
// coverage, write, messages, run, and otherwise the plain seed loop. The jobs up to write need no
// esfgen, so its check stands after them. The exit code is 0 for success, 1 for a failure found
// and 2 for a command line that cannot be used.
int main(int argc, char** argv) {
  ra::RunOptions o;
  o.features = ra::defaultFeatures();
  o.mistakes = ra::defaultMistakes();
  std::string mode = "both", writeDir, flowFile, outDir, toolsDir = TESTKIT_TOOLS_DIR;
  // counted and featuresGiven remember that an option was given at all, because its value alone
  // cannot tell: a given --count 1 equals the default but changes what --coverage does.
  bool coverage = false, choose = false, counted = false, messages = false, runs = false, featuresGiven = false;
  int jobs = 1;
  int flowTarget = 4;
  uint64_t seed = 1;
  long count = 1, seconds = 0;
  // The letters only link a long option to its case below. The short option string passed to
  // getopt_long is empty, so -e or -m is refused. The entry of zeros ends the table.
  static const option longs[] = {{"esfgen", required_argument, nullptr, 'e'},   {"mode", required_argument, nullptr, 'm'},
                                 {"seed", required_argument, nullptr, 's'},     {"count", required_argument, nullptr, 'c'},
                                 {"seconds", required_argument, nullptr, 't'},  {"work", required_argument, nullptr, 'w'},
                                 {"keep", required_argument, nullptr, 'k'},     {"features", required_argument, nullptr, 'f'},
                                 {"mistakes", required_argument, nullptr, 'x'}, {"limit", required_argument, nullptr, 'l'},
                                 {"write", required_argument, nullptr, 'W'},    {"list", no_argument, nullptr, 'L'},
                                 {"flow", required_argument, nullptr, 'F'},     {"target", required_argument, nullptr, 'T'},
                                 {"coverage", no_argument, nullptr, 'C'},       {"run", no_argument, nullptr, 'R'},
                                 {"messages", no_argument, nullptr, 'M'},       {"choose", no_argument, nullptr, 'H'},
                                 {"jobs", required_argument, nullptr, 'j'},     {"out", required_argument, nullptr, 'o'},
                                 {"tools", required_argument, nullptr, 'D'},
                                 {"help", no_argument, nullptr, 'h'},           {nullptr, 0, nullptr, 0}};
  for (int c; (c = getopt_long(argc, argv, "", longs, nullptr)) != -1;) {
    switch (c) {
      case 'e': o.esfgen = optarg; break;
      case 'm': mode = optarg; break;
      // Base 0 takes the base from the prefix: 0x10 is seed 16, and 010 is octal, seed 8. The
      // count is read as plain decimal.
      case 's': seed = std::strtoull(optarg, nullptr, 0); break;
      case 'c':
        count = std::strtol(optarg, nullptr, 10);
        counted = true;
        break;
      case 't': seconds = std::strtol(optarg, nullptr, 10); break;
      case 'w': o.workDir = optarg; break;
      case 'k': o.keepDir = optarg; break;
      case 'f':
        featuresGiven = true;
        // The mask is parsed straight into the options, in place of the default set before the
        // loop. A bad one ends the program here, so nothing runs with features nobody asked for.
        if (!ra::parseFeatures(optarg, o.features)) {
          std::fprintf(stderr, "randomapps: --features %s: not a feature mask\n", optarg);
          return 2;
        }
        break;
      case 'x':
        if (!ra::parseMistakes(optarg, o.mistakes)) {
          std::fprintf(stderr, "randomapps: --mistakes %s: not a mistake mask\n", optarg);
          return 2;
        }
        break;
      // Text that is no number gives 0 from atoi, which the range check after the loop refuses;
      // the same holds for --jobs.
      case 'l': o.timeLimitSeconds = std::atoi(optarg); break;
      case 'W': writeDir = optarg; break;
      case 'F': flowFile = optarg; break;
      case 'T': flowTarget = std::atoi(optarg); break;
      case 'L':
        // The single bit moves up through all 64 places and becomes 0 when it is shifted out,
        // which ends the loop. Bits without a name are passed over. The defaults shown are the
        // built-in ones, whatever --features said before.
        for (uint64_t bit = 1; bit; bit <<= 1) {
          if (!ra::featureName(bit).empty())
            std::printf("feature %-16s %s\n", ra::featureName(bit).c_str(),
                        (ra::defaultFeatures() & bit) ? "default" : "off");
        }
        for (uint64_t bit = 1; bit; bit <<= 1)
          if (!ra::mistakeName(bit).empty())
            std::printf("mistake %-16s %s\n", ra::mistakeName(bit).c_str(),
                        (ra::defaultMistakes() & bit) ? "default" : "off");
        for (const ra::MessageMistake& m : ra::messageMistakes())
          std::printf("message mistake %-26s %s %d: %s\n", m.name, ra::sourceName(m.source), m.number, m.what);
        return 0;
      case 'C': coverage = true; break;
      case 'H': choose = true; break;
      case 'M': messages = true; break;
      case 'R': runs = true; break;
      case 'j': jobs = std::atoi(optarg); break;
      case 'o': outDir = optarg; break;
      case 'D': toolsDir = optarg; break;
      case 'h': usage(stdout); return 0;
      default: usage(stderr); return 2;
    }
  }
  // Arguments left over after the options are refused too, so a forgotten -- before an option's
  // name does not pass unnoticed.
  if (optind != argc || (mode != "valid" && mode != "mistakes" && mode != "both") || count < 1 ||
      o.timeLimitSeconds < 1 || jobs < 1 || jobs > 64) {
    usage(stderr);
    return 2;
  }
  if (!flowFile.empty()) {
    const std::vector<std::string> faults = ra::flowFaults(testkit::readText(flowFile), flowTarget);
    for (const std::string& f : faults) std::printf("%s\n", f.c_str());
    return faults.empty() ? 0 : 1;
  }
  if (coverage) {
    // Without --count: the seeds CI runs.
    const uint64_t n = static_cast<uint64_t>(count);
    if (choose) {
      // The two numbers are the seeds tried for valid applications and for mistakes. A given
      // --count sets both; the defaults differ.
      ra::chooseCiSeeds(counted ? n : 32, counted ? n : 24, stdout);
      return 0;
    }
    // A mode that was not asked for gets 0 seeds: --count 50 --mode valid covers 50 valid
    // applications and no mistakes. Without --count the CI draws are taken as they are, and
    // --seed, --mode and the masks play no part.
    const ra::Coverage c =
        counted ? ra::coverageOf(seed, mode == "mistakes" ? 0 : n, mode == "valid" ? 0 : n, o.features, o.mistakes)
                : ra::ciCoverage();
    return ra::printCoverage(c, stdout) ? 0 : 1;
  }
  if (!writeDir.empty()) {
    // Only one application is written, so mode both, the default, gives the valid one; the one
    // with a mistake needs --mode mistakes.
    const ra::Application app =
        mode == "mistakes" ? ra::drawMistake(seed, o.features, o.mistakes) : ra::drawValid(seed, o.features);
    if (!ra::writeFolder(app, writeDir)) {
      std::fprintf(stderr, "randomapps: cannot write %s\n", writeDir.c_str());
      return 1;
    }
    if (app.mistake) std::printf("mistake: %s\n", app.mistakeText.c_str());
    std::printf("batch:");
    for (const std::string& a : app.batchApplications) std::printf(" %s", a.c_str());
    std::printf("\nonline:");
    for (const std::string& a : app.onlineApplications) std::printf(" %s", a.c_str());
    std::printf("\n");
    return 0;
  }
  // Everything from here on starts the generator, so its name is needed now.
  if (o.esfgen.empty()) {
    usage(stderr);
    return 2;
  }
  // Each run starts in the seed's own folder: a program named relative to
  // the caller's folder must still be found there.
  if (o.esfgen.find('/') != std::string::npos) o.esfgen = std::filesystem::absolute(o.esfgen).string();
  if (o.workDir.empty()) {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable array and holds
    // the new folder's name afterwards.
    char pattern[] = "/tmp/randomappsXXXXXX";
    if (!mkdtemp(pattern)) {
      std::perror("randomapps: mkdtemp");
      return 1;
    }
    o.workDir = pattern;
  }
  if (messages) {
    long failed = 0;
    // A failure does not end the loop, so one call reports on the whole table. The seed is where
    // the search for a fitting application starts, and it is the same for each entry.
    for (size_t i = 0; i < ra::messageMistakes().size(); ++i) {
      const ra::Verdict v = ra::runMessageMistake(i, seed, o);
      const ra::MessageMistake& m = ra::messageMistakes()[i];
      // The joined string is a temporary that lives until the whole printf call is done, so its
      // c_str() stays valid for the print.
      std::printf("message mistake %s (%s %d): %s\n", m.name, ra::sourceName(m.source), m.number,
                  v.passed ? "ok" : ("FAILED, kept in " + v.kept).c_str());
      for (const std::string& f : v.faults) std::printf("  %s\n", f.c_str());
      std::fflush(stdout);
      failed += v.passed ? 0 : 1;
    }
    std::printf("randomapps: %zu message mistakes, %ld failed\n", ra::messageMistakes().size(), failed);
    return failed ? 1 : 0;
  }
  if (runs) {
    ra::ModelRunOptions m;
    m.esfgen = o.esfgen;
    m.outDir = outDir.empty() ? std::filesystem::path(o.esfgen).parent_path().string() : outDir;
    m.toolsDir = std::filesystem::absolute(toolsDir).string();
    m.workDir = std::filesystem::absolute(o.workDir).string();
    // An empty keep folder stays empty, which means that none was given; only a real name is made
    // absolute.
    m.keepDir = o.keepDir.empty() ? std::string() : std::filesystem::absolute(o.keepDir).string();
    // What cannot run here stays out whatever was asked.
    m.features = featuresGiven ? o.features & ra::runFeatures() : ra::runFeatures();
    m.timeLimitSeconds = o.timeLimitSeconds;
    m.outDir = std::filesystem::absolute(m.outDir).string();
    RunCounts total;
    if (jobs == 1) {
      // As job 0 of 1 this process takes each seed in turn and returns its counts directly, with
      // no fork and no counts file.
      total = runModelSeeds(seed, count, seconds, 0, 1, m);
    } else {
      // Each process writes its counts to a file of its own for the sum; the
      // folder is there before any starts, so one left without a seed of its
      // own, which ends at once, still has a place for its zero counts.
      std::error_code made;
      std::filesystem::create_directories(m.workDir, made);
      if (made) {
        std::fprintf(stderr, "randomapps: cannot make the work folder %s: %s\n", m.workDir.c_str(),
                     made.message().c_str());
        return 1;
      }
      std::vector<pid_t> children;
      // Text still in the buffer at the fork would be copied into each child and printed again by
      // the child's own flush.
      std::fflush(stdout);
      for (int j = 0; j < jobs; ++j) {
        const pid_t pid = fork();
        if (pid < 0) {
          std::perror("randomapps: fork");
          return 1;
        }
        if (pid == 0) {
          // A process of --jobs goes when the program that started it goes.
          prctl(PR_SET_PDEATHSIG, SIGTERM);
          // The death signal covers only a parent that ends after the prctl call. If it ended
          // before, the orphan handed to init finds process 1 as its parent and stops here.
          if (getppid() == 1) _exit(1);
          const RunCounts c = runModelSeeds(seed, count, seconds, j, jobs, m);
          // The job number in the name keeps the children from writing over each other's counts,
          // and the parent builds the same name from its index.
          FILE* f = std::fopen((m.workDir + "/job" + std::to_string(j) + ".counts").c_str(), "w");
          if (f) {
            std::fprintf(f, "%ld %ld %ld %ld %ld\n", c.seeds, c.compared, c.differences, c.notCompared, c.failed);
            std::fclose(f);
          }
          // _exit does not flush the stdio buffers, so this must be done by hand. It is used so
          // that the child does not run the exit handlers it inherited from the parent.
          std::fflush(stdout);
          _exit(f ? 0 : 1);
        }
        children.push_back(pid);
      }
      bool lost = false;
      for (size_t j = 0; j < children.size(); ++j) {
        int status = 0;
        // Waiting comes before reading, so the counts file is complete when it is opened. The
        // children are waited for in the order they were started; one that ends early simply stays
        // until its turn. The status is not used, because a child that crashed shows by its
        // missing or short file.
        waitpid(children[j], &status, 0);
        const std::string path = m.workDir + "/job" + std::to_string(j) + ".counts";
        RunCounts c;
        FILE* f = std::fopen(path.c_str(), "r");
        // All five numbers must be read. With no file the counts stay 0, so adding them below
        // changes nothing.
        if (!f || std::fscanf(f, "%ld %ld %ld %ld %ld", &c.seeds, &c.compared, &c.differences, &c.notCompared,
                              &c.failed) != 5) {
          std::fprintf(stderr, "randomapps: process %zu of --jobs ended without its counts\n", j + 1);
          lost = true;
        }
        if (f) std::fclose(f);
        // The name is the same in each run, so a file left in a --work folder could be taken for
        // the counts of a later one.
        std::remove(path.c_str());
        total.seeds += c.seeds;
        total.compared += c.compared;
        total.differences += c.differences;
        total.notCompared += c.notCompared;
        total.failed += c.failed;
      }
      // Lost processes add one failure together, however many they are. That is enough to make the
      // exit code 1 even when all the seeds that were counted passed.
      if (lost) ++total.failed;
    }
    std::printf("randomapps: %ld runs compared, %ld differences, %ld not compared (%ld seeds, %ld failed)\n",
                total.compared, total.differences, total.notCompared, total.seeds, total.failed);
    return total.failed ? 1 : 0;
  }
  const auto start = std::chrono::steady_clock::now();
  long run = 0, failed = 0;
  for (uint64_t s = seed;; ++s) {
    const long elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    // The same rule as with --run: at least count seeds, then further ones until the time is over.
    // With the defaults, count 1 and seconds 0, only the first seed runs.
    if (run >= count && (seconds == 0 || elapsed >= seconds)) break;
    // With mode both, one seed gives two applications, the valid one first. run goes up once per
    // seed but failed once per application, so a single seed can add 2 to failed.
    for (const ra::Mode m : {ra::Mode::Valid, ra::Mode::Mistakes}) {
      if ((m == ra::Mode::Valid && mode == "mistakes") || (m == ra::Mode::Mistakes && mode == "valid")) continue;
      const ra::Verdict v = ra::runSeed(s, m, o);
      const char* name = m == ra::Mode::Valid ? "valid" : "mistakes";
      if (v.passed) {
        std::printf("seed %llu %s: ok\n", static_cast<unsigned long long>(s), name);
      } else {
        ++failed;
        std::printf("seed %llu %s: FAILED, kept in %s\n", static_cast<unsigned long long>(s), name, v.kept.c_str());
        for (const std::string& f : v.faults) std::printf("  %s\n", f.c_str());
      }
      // Flushed after each application, so the results so far can be seen when the output goes to
      // a file or a long run is broken off.
      std::fflush(stdout);
    }
    ++run;
  }
  std::printf("randomapps: %ld seeds, %ld failed\n", run, failed);
  return failed ? 1 : 0;
}
