#include "check.h"

#include <filesystem>
#include <sstream>

#include "cobccheck.h"

namespace esfgen {

namespace {

// The SQL of one program: the rewriting first, then SQLite's verdict; a
// refused statement is reported as cobc reports a line, with the process
// it belongs to and the statement as written.
bool checkSql(const CheckRequest::Program& program, const CheckRequest& request, std::FILE* out) {
  const char* shown = program.name.c_str();
  const sqlcheck::Result r = sqlcheck::check(program.text, request.sqlRecords, request.sqlClauses);
  if (!r.error.empty()) {
    std::fprintf(out, "check %s: the SQL check did not run: %s\n", shown, r.error.c_str());
    return false;
  }
  if (r.statements == 0) return true;
  for (const std::string& edit : r.edits) std::fprintf(out, "check %s: SQL edit: %s\n", shown, edit.c_str());
  for (const std::string& note : r.notes) std::fprintf(out, "check %s: SQL note: %s\n", shown, note.c_str());
  // What SQLite took and the host database would not is no verdict of the
  // check: the line that gives the verdict names it.
  const std::string sqliteOnly = sqlcheck::sqliteOnlyText(r);
  const std::string unjudged = sqliteOnly.empty() ? std::string() : "; " + sqliteOnly;
  if (r.passed()) {
    std::fprintf(out, "check %s: SQLite accepts the SQL (%zu statements: %zu prepared, %zu checked by their shape)%s\n",
                 shown, r.statements, r.prepared, r.statements - r.prepared, unjudged.c_str());
    return true;
  }
  if (!sqliteOnly.empty()) std::fprintf(out, "check %s: %s\n", shown, sqliteOnly.c_str());
  std::fprintf(out, "check %s: SQLite refuses %zu of the %zu SQL statements:\n", shown, r.refused.size(),
               r.statements);
  for (const sqlcheck::Finding& f : r.refused)
    std::fprintf(out, "%s:%zu: %s: %s\n    %s\n", shown, f.line, f.where.c_str(), f.reason.c_str(),
                 f.statement.c_str());
  return false;
}

}  // namespace

int checkPrograms(const CheckRequest& request, std::FILE* out) {
  int status = 0;
  for (const CheckRequest::Program& program : request.programs) {
    const char* shown = program.name.c_str();
    cobccheck::CobcResult r = cobccheck::check(program.text, request.target, request.workDir,
                                               std::filesystem::path(program.name).stem().string(), request.keepDir);
    // cobc names the scratch copy it compiled; the user knows it by its name.
    for (size_t at; (at = r.output.find(request.workDir + "/")) != std::string::npos;)
      r.output.erase(at, request.workDir.size() + 1);
    // The edits first: they say what text the verdict is about.
    for (const std::string& edit : r.edits) std::fprintf(out, "check %s: edit: %s\n", shown, edit.c_str());
    if (r.passed) {
      std::fprintf(out, "check %s: cobc accepts the program\n", shown);
      // What cobc warns of is still worth reading: one line each.
      std::istringstream lines(r.output);
      for (std::string line; std::getline(lines, line);)
        if (!line.empty()) std::fprintf(out, "check %s: cobc: %s\n", shown, line.c_str());
      if (!checkSql(program, request, out)) status = 1;
      continue;
    }
    status = 1;
    if (r.exitStatus < 0)
      std::fprintf(out, "check %s: cobc did not run: %s\n", shown, r.output.c_str());
    else
      std::fprintf(out, "check %s: cobc refuses the program (status %d):\n%s%s", shown, r.exitStatus,
                   r.output.c_str(), !r.output.empty() && r.output.back() != '\n' ? "\n" : "");
    // The SQL is worth checking whatever cobc said of the COBOL around it.
    checkSql(program, request, out);
  }
  return status;
}

}  // namespace esfgen
