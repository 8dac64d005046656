// Web servers for the CGI tests, started by the tests themselves on 127.0.0.1
// with a free port and a scratch prefix: lighttpd with mod_cgi, and nginx with
// fcgiwrap on a unix socket. Both serve every program of a folder under
// /cgi-bin/ and run it in that folder.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "test_util.h"

namespace websrv {

// Binding to port 0 makes the kernel pick an unused port, which getsockname then reads back. The
// socket is closed before returning, so another process can take the port before the server binds
// it; callers therefore try more than once. Returns -1 if the bind fails.
inline int freePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(s);
    return -1;
  }
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

inline int connectTo(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(s);
    return -1;
  }
  return s;
}

// One HTTP/1.0 exchange; the whole response (status line, headers, body).
inline std::string httpRequest(int port, const std::string& method, const std::string& target,
                               const std::string& body = "", const std::string& contentType = "") {
  int s = connectTo(port);
  // An empty response stands for "no connection", so a caller searching it for a status or text
  // simply finds nothing.
  if (s < 0) return "";
  std::string request = method + " " + target + " HTTP/1.0\r\nHost: 127.0.0.1:" +
                        std::to_string(port) + "\r\n";
  if (!contentType.empty()) request += "Content-Type: " + contentType + "\r\n";
  // A POST carries its length even when the body is empty, since the server cannot otherwise tell
  // where the body ends.
  if (method == "POST") request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  request += "\r\n" + body;
  // write may accept only part of the request, so the loop goes on from the first unsent byte.
  for (size_t done = 0; done < request.size();) {
    ssize_t n = write(s, request.data() + done, request.size() - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  // With HTTP/1.0 and no keep-alive header the server closes the connection after its answer, and
  // that end of stream is what finishes the read loop.
  std::string response;
  char block[4096];
  ssize_t n;
  while ((n = read(s, block, sizeof block)) > 0) response.append(block, size_t(n));
  close(s);
  return response;
}

// Cuts at the first blank line, whose four characters are skipped. A response without one gives an
// empty body.
inline std::string responseBody(const std::string& response) {
  size_t at = response.find("\r\n\r\n");
  return at == std::string::npos ? "" : response.substr(at + 4);
}

// Starts a program without waiting for it and returns its pid, or -1 if fork fails, a value that
// stop ignores. execv does no path search, so argv[0] must be a full path. Only stderr goes to the
// log.
inline pid_t spawn(const std::vector<std::string>& argv, const std::string& logPath) {
  pid_t pid = fork();
  if (pid == 0) {
    // The child leads a new process group with its own pid as group number, which lets stop signal
    // it and its workers together through -pid.
    setpgid(0, 0);
    FILE* log = std::freopen(logPath.c_str(), "a", stderr);
    (void)log;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only if execv failed. _exit skips the exit handlers and stream buffers copied from
    // the test process, which must not run or be flushed twice.
    _exit(127);
  }
  return pid;
}

inline void stop(pid_t pid) {
  // Needed because the pid is negated below: 0 would signal the test's own group, and -1 from a
  // failed fork would become process 1.
  if (pid <= 0) return;
  // Each server runs in a process group of its own (fcgiwrap forks workers).
  kill(-pid, SIGTERM);
  // Gives the process about two seconds, 100 times 20 ms, to end by itself. The successful waitpid
  // also reaps it, so no zombie stays behind.
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Polls for about five seconds, 250 pauses of 20 ms, until something accepts a connection. The
// connection is closed at once, so the server sees a client that sends nothing.
inline bool waitForPort(int port) {
  for (int i = 0; i < 250; ++i) {
    int s = connectTo(port);
    if (s >= 0) {
      close(s);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Holds what both servers share. A derived constructor writes its configuration into prefix_, adds
// the started processes to pids_, and sets port_ only once the port answers, so port_ staying 0 is
// the sign that running reports as false.
class Server {
public:
  virtual ~Server() {
    for (pid_t p : pids_) stop(p);
  }
  int port() const { return port_; }
  bool running() const { return port_ > 0; }
  std::string get(const std::string& target) const { return httpRequest(port_, "GET", target); }
  std::string post(const std::string& target, const std::string& body) const {
    return httpRequest(port_, "POST", target, body, "application/x-www-form-urlencoded");
  }
  // Both configurations send their error log to this name. readFile gives an empty string if the
  // log does not exist yet.
  std::string log() const { return readFile(prefix_.file("error.log")); }

protected:
  // The destructor body stops the processes before the members are destroyed, so the folder is
  // removed only when no server is using it any more.
  TempDir prefix_;
  std::vector<pid_t> pids_;
  int port_ = 0;
};

// lighttpd, mod_cgi: SCRIPT_NAME and PATH_INFO.
class Lighttpd : public Server {
public:
  // Serves the programs of cgiFolder as /cgi-bin/<name>, and docRoot as /.
  Lighttpd(const std::string& cgiFolder, const std::string& docRoot,
           const std::string& environment = "") {
    // Returning here leaves port_ at 0 and no process behind, which lets the test skip itself.
    if (access("/usr/sbin/lighttpd", X_OK) != 0) return;
    // A new port is drawn on each attempt and the configuration is written again with it, because
    // the previous port may have been taken in the meantime.
    for (int attempt = 0; attempt < 3 && !port_; ++attempt) {
      int port = freePort();
      writeFile(prefix_.file("lighttpd.conf"),
                "server.document-root = \"" + docRoot + "\"\n"
                "server.bind = \"127.0.0.1\"\nserver.port = " + std::to_string(port) + "\n"
                "server.modules = (\"mod_alias\", \"mod_cgi\", \"mod_setenv\")\n"
                "server.errorlog = \"" + prefix_.file("error.log") + "\"\n"
                "server.upload-dirs = (\"" + prefix_.path() + "\")\n"
                "mimetype.assign = (\".htm\" => \"text/html\")\n"
                "alias.url = (\"/cgi-bin/\" => \"" + cgiFolder + "/\")\n"
                "$HTTP[\"url\"] =~ \"^/cgi-bin/\" { cgi.assign = (\"\" => \"\") }\n" +
                environment);
      // With -D lighttpd stays in the foreground, so the pid returned is that of the server itself
      // and stop reaches it.
      pid_t pid = spawn({"/usr/sbin/lighttpd", "-D", "-f", prefix_.file("lighttpd.conf")},
                        prefix_.file("stderr.log"));
      if (waitForPort(port)) {
        // Only a server that answered is recorded; a failed one is stopped right here, so the
        // destructor does not signal a pid that was already reaped.
        pids_.push_back(pid);
        port_ = port;
      } else {
        stop(pid);
      }
    }
  }
};

// nginx with fcgiwrap on a unix socket: DOCUMENT_URI, SCRIPT_NAME, PATH_INFO.
class NginxFcgiwrap : public Server {
public:
  NginxFcgiwrap(const std::string& cgiFolder, const std::string& docRoot) {
    if (access("/usr/sbin/nginx", X_OK) != 0 || access("/usr/sbin/fcgiwrap", X_OK) != 0) return;
    std::string socketPath = prefix_.file("fcgi.sock");
    // fcgiwrap is started once, outside the retry loop, since its socket path does not depend on
    // the port. It is recorded at once so that the destructor ends it even when nginx never
    // answers.
    pids_.push_back(spawn({"/usr/sbin/fcgiwrap", "-c", "2", "-s", "unix:" + socketPath},
                          prefix_.file("fcgiwrap.log")));
    // nginx connects to this socket for each program request, so the file has to exist before the
    // first one; the wait ends after about five seconds.
    for (int i = 0; i < 250 && access(socketPath.c_str(), F_OK) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int attempt = 0; attempt < 3 && !port_; ++attempt) {
      int port = freePort();
      const std::string t = prefix_.path();
      // nginx runs as a single foreground process and keeps its pid and temporary files in the
      // scratch folder. The location pattern splits the address: /cgi-bin/x.exe/a/b gives $1 =
      // x.exe, used for SCRIPT_FILENAME and SCRIPT_NAME, and $2 = /a/b, passed as PATH_INFO.
      writeFile(prefix_.file("nginx.conf"),
                "daemon off;\nmaster_process off;\nworker_processes 1;\nuser root;\n"
                "pid " + t + "/nginx.pid;\nerror_log " + t + "/error.log;\n"
                "events { worker_connections 64; }\n"
                "http {\n access_log off;\n"
                " client_body_temp_path " + t + "/body;\n proxy_temp_path " + t + "/proxy;\n"
                " fastcgi_temp_path " + t + "/fastcgi;\n uwsgi_temp_path " + t + "/uwsgi;\n"
                " scgi_temp_path " + t + "/scgi;\n"
                " server {\n  listen 127.0.0.1:" + std::to_string(port) + ";\n  server_name 127.0.0.1;\n"
                "  root " + docRoot + ";\n"
                "  location ~ ^/cgi-bin/([^/]+)(/.*)?$ {\n"
                "   fastcgi_pass unix:" + socketPath + ";\n"
                "   fastcgi_param SCRIPT_FILENAME " + cgiFolder + "/$1;\n"
                "   fastcgi_param SCRIPT_NAME /cgi-bin/$1;\n"
                "   fastcgi_param PATH_INFO $2;\n"
                "   fastcgi_param DOCUMENT_URI $document_uri;\n"
                "   fastcgi_param QUERY_STRING $query_string;\n"
                "   fastcgi_param REQUEST_METHOD $request_method;\n"
                "   fastcgi_param CONTENT_TYPE $content_type;\n"
                "   fastcgi_param CONTENT_LENGTH $content_length;\n"
                "   fastcgi_param SERVER_NAME $server_name;\n"
                "   fastcgi_param SERVER_PORT $server_port;\n"
                "   fastcgi_param HTTP_REFERER $http_referer;\n"
                "  }\n }\n}\n");
      pid_t pid = spawn({"/usr/sbin/nginx", "-p", t, "-c", prefix_.file("nginx.conf")},
                        prefix_.file("stderr.log"));
      if (waitForPort(port)) {
        pids_.push_back(pid);
        port_ = port;
      } else {
        stop(pid);
      }
    }
  }
};

}  // namespace websrv
