// The server's log is a file of its working folder that it appends to: a pipe,
// a device or a folder under the log's name keeps what it was, and the server
// says what is wrong instead of waiting on it or writing into it.
#include <gtest/gtest.h>

#include "hostile_files.h"
#include "server_fixture.h"

TEST(ServerLogFiles, ALogThatIsNoRegularFile) {
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    TalmnServer server("logfiles");
    std::string log = hostile::make(kind, server.work(), "talmn.log", true);
    if (kind == hostile::Kind::Unreadable) {
      log = (server.work() / "talmn.log").string();
      std::ofstream(log) << "old\n";
      chmod(log.c_str(), 0);
    }
    const std::string before = hostile::state(log);
    const bool started = server.start();
    const int code = server.stop();
    if (kind == hostile::Kind::Sparse2G || kind == hostile::Kind::Unreadable) {
      // A regular file there is the server's own log to append to.
      EXPECT_TRUE(started) << server.output();
      EXPECT_EQ(code, 0) << server.output();
      continue;
    }
    EXPECT_FALSE(started);
    const std::string why = kind == hostile::Kind::Folder ? "TALMN: Cannot open the log file " + log + ": Is a directory."
                                                          : "TALMN: The log file " + log + " is not a regular file.";
    EXPECT_NE(server.output().find(why), std::string::npos) << server.output();
    EXPECT_NE(server.output().find("TALMN: Failed to initialize logging."), std::string::npos) << server.output();
    EXPECT_EQ(hostile::state(log), before);
  }
}
