#pragma once
// A PostgreSQL server of a test's own: in a temporary directory, on a free port of the loopback, without
// sync.

#include "support/testing.h"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace kx::test {

class TServer {
public:
    /// Where the server program is; empty without one.
    static std::string Programs() {
        std::vector<std::string> found;
        std::error_code none;
        for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", none))
            if (std::filesystem::exists(version.path() / "bin/initdb"))
                found.push_back(version.path() / "bin");
        return found.empty() ? "" : *std::max_element(found.begin(), found.end());
    }

    TServer() {
        Own(FDirectory / "");
        std::ofstream(FDirectory / "password") << "secret\n";
        Own(FDirectory / "password");
        const int status =
            WaitFor(Start({"initdb", "-D", Data(), "-U", "tester", "-A", "scram-sha-256", "--pwfile",
                           FDirectory / "password", "--no-sync", "-E", "UTF8", "--locale=C"}));
        if (status != 0) throw Exception("initdb fails; see " + std::string(FDirectory / "log"));
        FPort = FreePort();
        Begin();
    }
    ~TServer() { End(); }

    std::string Url() const {
        return "postgresql://tester:secret@127.0.0.1:" + std::to_string(FPort) + "/postgres";
    }
    std::string Name() const {
        return "postgresql://tester@127.0.0.1:" + std::to_string(FPort) + "/postgres";
    }
    void Begin() {
        FServer = Start({"postgres", "-D", Data(), "-p", std::to_string(FPort), "-c",
                         "listen_addresses=127.0.0.1", "-c", "unix_socket_directories=", "-c", "fsync=off"});
        for (int i = 0; i < 600 && !Answers(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    void End() {
        if (FServer <= 0) return;
        kill(FServer, SIGQUIT);
        WaitFor(FServer);
        FServer = -1;
    }

private:
    std::string Data() const { return FDirectory / "data"; }
    /// The server refuses to run as root.
    static const passwd* User() {
        for (const char* name : {"postgres", "nobody"})
            if (const passwd* user = geteuid() == 0 ? getpwnam(name) : nullptr) return user;
        return nullptr;
    }
    static void Own(const std::string& File) {
        if (const passwd* user = User())
            if (chown(File.c_str(), user->pw_uid, user->pw_gid) != 0) throw Exception("cannot give " + File);
    }
    /// Ends with the tests, however those end.
    pid_t Start(std::vector<std::string> Words) const {
        const passwd* user = User();
        const pid_t child = fork();
        if (child != 0) return child;
        if (user && (setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0)) _exit(126);
        prctl(PR_SET_PDEATHSIG, SIGQUIT);
        if (!freopen((FDirectory / "log").c_str(), "a", stderr) || dup2(2, 1) < 0) _exit(125);
        if (chdir((FDirectory / "").c_str()) != 0) _exit(124);
        Words[0] = Programs() + "/" + Words[0];
        std::vector<char*> arguments;
        for (auto& word : Words) arguments.push_back(word.data());
        arguments.push_back(nullptr);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    static int WaitFor(pid_t Child) {
        int status = 0;
        waitpid(Child, &status, 0);
        return status;
    }
    static sockaddr_in Loopback(int Port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(Port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    static int FreePort() {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        socklen_t size = sizeof address;
        bind(socket, reinterpret_cast<sockaddr*>(&address), size);
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
        close(socket);
        return ntohs(address.sin_port);
    }
    /// Whether it lets clients in, not only listens.
    bool Answers() const {
        return WaitFor(Start({"pg_isready", "-q", "-h", "127.0.0.1", "-p", std::to_string(FPort)})) == 0;
    }

    TTemporaryDirectory FDirectory;
    int FPort = 0;
    pid_t FServer = -1;
};

} // namespace kx::test
