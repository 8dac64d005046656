// Password files in the "user blanks password" line form: the password field is
// plain text (as existing files hold it) or a salted one-way hash marked by its
// crypt prefix ("$6$..." and kin).
#pragma once

#include <optional>
#include <string>

namespace platform {

struct PasswordLine {
  std::string user;
  std::string field;  // plain password or marked hash
};

// Splits one line: trailing blanks and control characters are removed, the user
// runs to the first blank, the field starts after the blanks that follow. A line
// without a blank gives nullopt.
std::optional<PasswordLine> parsePasswordLine(const std::string& line);

// True when the field is a marked hash rather than a plain password.
bool isHashedPasswordField(const std::string& field);

// Compares a password with a field, plain or hashed, in time that does not depend
// on where the two differ.
bool passwordMatchesField(const std::string& password, const std::string& field);

// A hashed field for `password` with a fresh random salt.
std::string hashPassword(const std::string& password);

enum class PasswordCheck { Match, Mismatch, UnknownUser, FileMissing };

// Looks `user` up (exact case) in a password file: the first line naming the user
// decides; a line without a blank ends the search.
PasswordCheck checkPasswordFile(const std::string& path, const std::string& user,
                                const std::string& password, int* openErrno = nullptr);

}  // namespace platform
