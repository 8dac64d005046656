#include "password_file.h"

#include <crypt.h>
#include <sys/random.h>

#include <cerrno>
#include <fstream>

namespace platform {

std::optional<PasswordLine> parsePasswordLine(const std::string& raw) {
  std::string line = raw;
  while (!line.empty() && (static_cast<unsigned char>(line.back()) <= ' ')) line.pop_back();
  auto blank = line.find(' ');
  if (blank == std::string::npos) return std::nullopt;
  auto start = line.find_first_not_of(' ', blank);
  PasswordLine out;
  out.user = line.substr(0, blank);
  out.field = start == std::string::npos ? std::string() : line.substr(start);
  return out;
}

bool isHashedPasswordField(const std::string& field) {
  return field.size() > 3 && field[0] == '$' && field.find('$', 1) != std::string::npos;
}

namespace {

bool constantTimeEqual(const std::string& a, const std::string& b) {
  // Runs over the longer text whatever the contents; only the lengths leak.
  size_t n = a.size() > b.size() ? a.size() : b.size();
  unsigned diff = static_cast<unsigned>(a.size() ^ b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    diff |= static_cast<unsigned>(x ^ y);
  }
  return diff == 0;
}

}  // namespace

bool passwordMatchesField(const std::string& password, const std::string& field) {
  if (!isHashedPasswordField(field)) return constantTimeEqual(password, field);
  crypt_data data{};
  const char* hashed = crypt_r(password.c_str(), field.c_str(), &data);
  if (hashed == nullptr || hashed[0] == '*') return false;
  return constantTimeEqual(hashed, field);
}

std::string hashPassword(const std::string& password) {
  unsigned char random[16];
  size_t got = 0;
  while (got < sizeof random) {
    ssize_t n = getrandom(random + got, sizeof random - got, 0);
    if (n > 0) got += static_cast<size_t>(n);
  }
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  if (crypt_gensalt_rn("$6$", 0, reinterpret_cast<const char*>(random), sizeof random, setting,
                       sizeof setting) == nullptr)
    return {};
  crypt_data data{};
  const char* hashed = crypt_r(password.c_str(), setting, &data);
  return hashed != nullptr && hashed[0] != '*' ? std::string(hashed) : std::string();
}

PasswordCheck checkPasswordFile(const std::string& path, const std::string& user,
                                const std::string& password, int* openErrno) {
  std::ifstream in(path);
  if (!in) {
    if (openErrno) *openErrno = errno;
    return PasswordCheck::FileMissing;
  }
  std::string line;
  while (std::getline(in, line)) {
    auto parsed = parsePasswordLine(line);
    if (!parsed) break;
    if (parsed->user == user)
      return passwordMatchesField(password, parsed->field) ? PasswordCheck::Match
                                                           : PasswordCheck::Mismatch;
  }
  return PasswordCheck::UnknownUser;
}

}  // namespace platform
