#pragma once
// A chess engine speaking UCI, run as a child process for the puzzle tests: it is asked whether
// the side to move of a position mates, and in how many moves. Every read waits at most a fixed
// time, so a stuck engine fails the test instead of hanging it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

extern char** environ;

namespace games::chess::test {

class UciReferee {
public:
    explicit UciReferee(const std::filesystem::path& program) {
        std::signal(SIGPIPE, SIG_IGN);  // an engine that quits fails the write, not the test program
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0) return;
        if (pipe(fromChild) != 0) {
            close(toChild[0]);
            close(toChild[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        const std::string path = program.string();
        std::array<char*, 2> argv{const_cast<char*>(path.c_str()), nullptr};
        const int spawned = posix_spawn(&m_Pid, path.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        m_In = toChild[1];
        m_Out = fromChild[0];
        if (spawned != 0) {
            m_Pid = -1;
            return;
        }
        fcntl(m_In, F_SETFD, FD_CLOEXEC);
        fcntl(m_Out, F_SETFD, FD_CLOEXEC);
        m_Ready = Send("uci") && WaitFor("uciok") && Send("setoption name Threads value 1") &&
                  Send("setoption name Hash value 16") && Send("isready") && WaitFor("readyok");
    }
    UciReferee(const UciReferee&) = delete;
    UciReferee& operator=(const UciReferee&) = delete;
    ~UciReferee() {
        if (m_In >= 0) {
            Send("quit");
            close(m_In);
        }
        if (m_Out >= 0) close(m_Out);
        if (m_Pid > 0) waitpid(m_Pid, nullptr, 0);
    }

    // Whether the engine started and answered the handshake.
    bool Ready() const { return m_Ready; }

    // The engine's answer on the position (FEN): the moves in which the side to move mates, at
    // most `maxMoves`; 0 when it finds no such mate within `depth` plies (0: searching until it
    // finds one) or `timeCapMs`; nullopt when the engine failed to answer. The engine may report a
    // longer mate at a modest depth before it sees the shortest, so a mate is best looked for
    // without a depth, and its absence confirmed with one.
    std::optional<int> MateWithin(const std::string& fen, int maxMoves, int depth, int timeCapMs) {
        std::string go = "go mate " + std::to_string(maxMoves) + " movetime " + std::to_string(timeCapMs);
        if (depth > 0) go += " depth " + std::to_string(depth);
        if (!m_Ready || !Send("ucinewgame") || !Send("position fen " + fen) || !Send(go)) return std::nullopt;
        int mate = 0;
        for (;;) {
            const std::optional<std::string> line = ReadLine();
            if (!line) return std::nullopt;
            if (line->rfind("bestmove", 0) == 0) break;
            if (line->rfind("info", 0) != 0 || line->find("bound") != std::string::npos) continue;
            std::istringstream words(*line);
            std::string word;
            while (words >> word) {
                if (word != "score") continue;
                std::string kind;
                int value = 0;
                if (words >> kind >> value) mate = kind == "mate" && value > 0 ? value : 0;
                break;
            }
        }
        return mate > 0 && mate <= maxMoves ? mate : 0;
    }

private:
    static constexpr int kReadTimeoutMs = 60'000;

    bool Send(std::string_view command) {
        std::string line(command);
        line += '\n';
        for (std::size_t sent = 0; sent < line.size();) {
            const ssize_t n = write(m_In, line.data() + sent, line.size() - sent);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    std::optional<std::string> ReadLine() {
        for (;;) {
            const std::size_t end = m_Buffer.find('\n');
            if (end != std::string::npos) {
                std::string line = m_Buffer.substr(0, end);
                m_Buffer.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return line;
            }
            pollfd waiting{m_Out, POLLIN, 0};
            if (poll(&waiting, 1, kReadTimeoutMs) <= 0) return std::nullopt;
            std::array<char, 4096> chunk;
            const ssize_t n = read(m_Out, chunk.data(), chunk.size());
            if (n <= 0) return std::nullopt;
            m_Buffer.append(chunk.data(), static_cast<std::size_t>(n));
        }
    }

    bool WaitFor(std::string_view word) {
        for (;;) {
            const std::optional<std::string> line = ReadLine();
            if (!line) return false;
            if (*line == word) return true;
        }
    }

    pid_t m_Pid = -1;
    int m_In = -1;
    int m_Out = -1;
    std::string m_Buffer;
    bool m_Ready = false;
};

}  // namespace games::chess::test
