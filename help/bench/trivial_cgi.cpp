// The smallest CGI program: a header and a line. The navigation CGI's
// benchmark runs it as the baseline for one fork and exec.
#include <cstdio>

int main() {
  std::fputs("Content-type: text/html\n\nhello\n", stdout);
  return 0;
}
