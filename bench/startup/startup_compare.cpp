// Start-up of two programs side by side: each run starts the program with first_frame_exit
// preloaded, so it ends at its first presented frame, and takes the wall time to that point,
// the shared objects loaded, the resident memory then and the peak. Runs alternate A B A B so
// that a drift of the machine's speed touches both alike; ratios are taken pair by pair.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
    double ms = 0;
    int objects = 0;
    double residentMb = 0;
    double peakMb = 0;
};

bool RunOnce(const std::string& exe, const std::string& preload, Run& run)
{
    int report[2];
    if (pipe(report) != 0) return false;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The read end may itself be descriptor 3: dup2 then closes it for us.
        if (report[0] != 3) close(report[0]);
        dup2(report[1], 3);
        if (report[1] != 3) close(report[1]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        const std::string folder = exe.substr(0, exe.rfind('/'));
        if (chdir(folder.c_str()) != 0) _exit(126);
        setenv("LD_PRELOAD", preload.c_str(), 1);
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peakMb = usage.ru_maxrss / 1024.0;
    char line[64] = {};
    const ssize_t got = read(report[0], line, sizeof line - 1);
    close(report[0]);
    long residentKb = 0;
    if (got <= 0 || std::sscanf(line, "%d %ld", &run.objects, &residentKb) != 2) return false;
    run.residentMb = residentKb / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2.0;
}

void Row(const char* what, const std::vector<double>& a, const std::vector<double>& b, bool ratio)
{
    std::vector<double> paired;
    for (size_t i = 0; i < a.size(); ++i) paired.push_back(ratio ? a[i] / b[i] : a[i] - b[i]);
    std::printf("%-22s %10.2f %10.2f   %s %.3f (min %.3f, max %.3f)\n", what, Median(a), Median(b),
                ratio ? "ratio" : "difference", Median(paired), *std::min_element(paired.begin(), paired.end()),
                *std::max_element(paired.begin(), paired.end()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s RUNS PRELOAD PROGRAM_A PROGRAM_B\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::string preload = argv[2];
    std::vector<double> ms[2], objects[2], resident[2], peak[2];
    Run warm;
    RunOnce(argv[3], preload, warm);
    RunOnce(argv[4], preload, warm);
    for (int i = 0; i < runs; ++i) {
        for (int p = 0; p < 2; ++p) {
            Run run;
            if (!RunOnce(argv[3 + p], preload, run)) {
                std::fprintf(stderr, "%s: did not reach its first frame\n", argv[3 + p]);
                return 1;
            }
            ms[p].push_back(run.ms);
            objects[p].push_back(run.objects);
            resident[p].push_back(run.residentMb);
            peak[p].push_back(run.peakMb);
        }
    }
    std::printf("%d runs each; medians of A = %s and B = %s\n", runs, argv[3], argv[4]);
    std::printf("%-22s %10s %10s\n", "", "A", "B");
    Row("first frame (ms)", ms[0], ms[1], true);
    Row("shared objects", objects[0], objects[1], false);
    Row("resident then (MB)", resident[0], resident[1], false);
    Row("peak resident (MB)", peak[0], peak[1], false);
    return 0;
}
