// Perft(5) of the start position and of "Position 3" with the game's rules (no castling or
// promotion, en passant square closed), beside the outside referee's own "go perft 5" on the same
// machine. Both run on one thread; the referee's figures are the standard counts, which include
// en passant captures. Compare processor times: ours is the CPU column, the referee's (a child
// process) the referee_cpu_ms counter; wall-clock times swing with the machine's load.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "games/chess/rules/fen.h"
#include "games/chess/rules/perft.h"
#include "tests/support/referee.h"

namespace {

using games::chess::BoardFromFen;
using games::chess::ChessBoard;
using games::chess::Perft;
using games::chess::PerftEnPassant;

constexpr std::string_view kPosition3 = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8";

benchmark::Counter NodesPerSecond(std::uint64_t nodes) {
    return benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ChessPerft5(benchmark::State& state, std::string_view fen, std::uint64_t expected) {
    const ChessBoard board = *BoardFromFen(fen);
    for (auto _ : state) {
        const std::uint64_t nodes = Perft(board, true, 5, PerftEnPassant::Closed);
        if (nodes != expected) {
            state.SkipWithError(("perft(5) gave " + std::to_string(nodes)).c_str());
            return;
        }
    }
    state.counters["nodes/s"] = NodesPerSecond(expected);
}
BENCHMARK_CAPTURE(BM_ChessPerft5, StartPosition, games::chess::kStartPlacement, 4'865'351)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ChessPerft5, Position3, kPosition3, 671'300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The referee running in a child process, spoken to through its standard input and output.
class Referee {
public:
    explicit Referee(const std::string& program) {
        std::signal(SIGPIPE, SIG_IGN);  // a referee that stops ends the benchmark with an error, not the process
        int in[2];
        int out[2];
        if (pipe(in) != 0) return;
        if (pipe(out) != 0) {
            close(in[0]);
            close(in[1]);
            return;
        }
        m_Pid = fork();
        if (m_Pid < 0) {
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            return;
        }
        if (m_Pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[0]);
            close(in[1]);
            close(out[0]);
            close(out[1]);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        m_In = fdopen(in[1], "w");
        m_Out = fdopen(out[0], "r");
    }
    ~Referee() {
        if (m_In != nullptr) {
            std::fputs("quit\n", m_In);
            std::fclose(m_In);
        }
        if (m_Out != nullptr) std::fclose(m_Out);
        if (m_Pid > 0) waitpid(m_Pid, nullptr, 0);
    }
    Referee(const Referee&) = delete;
    Referee& operator=(const Referee&) = delete;

    bool Running() const { return m_Pid > 0 && m_In != nullptr && m_Out != nullptr; }

    void Send(const std::string& line) {
        std::fputs((line + "\n").c_str(), m_In);
        std::fflush(m_In);
    }

    // The count of the next "Nodes searched: N" line; nullopt when the referee stops first.
    std::optional<std::uint64_t> NodesSearched() {
        char line[512];
        while (std::fgets(line, sizeof line, m_Out) != nullptr) {
            unsigned long long nodes = 0;
            if (std::sscanf(line, "Nodes searched: %llu", &nodes) == 1) return nodes;
        }
        return std::nullopt;
    }

    // The referee's processor time so far (user and system, in seconds), from /proc: on a busy
    // machine its wall-clock time says little, and our own side's is the CPU column.
    double CpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(m_Pid) + "/stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t name = text.rfind(')');
        if (name == std::string::npos) return 0.0;
        // After the command name: state, ppid, ... with utime and stime the 12th and 13th.
        unsigned long long userTicks = 0;
        unsigned long long systemTicks = 0;
        if (std::sscanf(text.c_str() + name + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &userTicks,
                        &systemTicks) != 2) {
            return 0.0;
        }
        return static_cast<double>(userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    pid_t m_Pid = -1;
    FILE* m_In = nullptr;
    FILE* m_Out = nullptr;
};

void BM_RefereePerft5(benchmark::State& state, std::string_view position, std::uint64_t expected) {
    const auto program = tovex_test::FindReferee("stockfish");
    if (!program) {
        state.SkipWithError(tovex_test::MissingReferee("stockfish").c_str());
        return;
    }
    Referee referee(program->string());
    if (!referee.Running()) {
        state.SkipWithError("the referee did not start");
        return;
    }
    referee.Send("position " + std::string(position));
    referee.Send("go perft 1");  // waits until the referee has started up
    referee.NodesSearched();
    const double cpuBefore = referee.CpuSeconds();
    for (auto _ : state) {
        referee.Send("go perft 5");
        const auto nodes = referee.NodesSearched();
        if (nodes != expected) {
            state.SkipWithError("the referee's perft(5) differs from the published count");
            return;
        }
    }
    state.counters["nodes/s"] = NodesPerSecond(expected);
    state.counters["referee_cpu_ms"] =
        benchmark::Counter((referee.CpuSeconds() - cpuBefore) * 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_RefereePerft5, StartPosition, "startpos", 4'865'609)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RefereePerft5, Position3, "fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 674'624)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
