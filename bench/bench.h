// Runs a piece of work in fresh processes and prints one row: the median time and the peak memory beside
// their budgets, and the result.
#pragma once

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Zero stands for no budget.
struct Budget {
  double seconds = 0;
  double mebibytes = 0;
};

struct Outcome {
  bool correct;
  std::string result;
  double seconds = 0;  // when set, the time to report in place of the whole process's
};

inline double secondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

namespace detail {

struct Sample {
  bool correct;
  double seconds;
  double mebibytes;
  char result[200];
};

inline Sample runInChild(const std::function<Outcome()>& work) {
  void* page = mmap(nullptr, sizeof(Sample), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  auto& shared = *static_cast<Sample*>(page);
  rusage usage{};
  std::fflush(stdout);
  const double seconds = secondsOf([&] {
    const pid_t child = fork();
    if (child == 0) {
      if (!std::freopen("/dev/null", "w", stdout)) _exit(EXIT_FAILURE);
      const Outcome outcome = work();
      shared.correct = outcome.correct;
      shared.seconds = outcome.seconds;
      std::snprintf(shared.result, sizeof shared.result, "%s", outcome.result.c_str());
      _exit(EXIT_SUCCESS);
    }
    wait4(child, nullptr, 0, &usage);
  });
  Sample sample = shared;
  munmap(page, sizeof(Sample));
  if (sample.seconds == 0) sample.seconds = seconds;
  sample.mebibytes = static_cast<double>(usage.ru_maxrss) / 1024;
  return sample;
}

inline std::string limit(double budget) {
  char text[32] = "-";
  if (budget > 0) std::snprintf(text, sizeof text, "%g", budget);
  return text;
}

}  // namespace detail

// Says whether every run gave the right result. What the work prints on standard output is dropped.
inline bool run(const char* name, Budget budget, const std::function<Outcome()>& work, int runs = 3) {
  std::vector<detail::Sample> samples;
  while (std::ssize(samples) < runs) samples.push_back(detail::runInChild(work));
  std::ranges::sort(samples, {}, &detail::Sample::seconds);
  const detail::Sample& median = samples[samples.size() / 2];
  const bool correct = std::ranges::all_of(samples, &detail::Sample::correct);
  const bool over = (budget.seconds > 0 && median.seconds > budget.seconds) ||
                    (budget.mebibytes > 0 && median.mebibytes > budget.mebibytes);
  const char* verdict = over ? "OVER" : "ok";
  std::printf("%-5s %-46s %7.3f s of %-5s %5.0f MiB of %-5s %s\n", correct ? verdict : "WRONG", name,
              median.seconds, detail::limit(budget.seconds).c_str(), median.mebibytes,
              detail::limit(budget.mebibytes).c_str(), median.result);
  return correct;
}

}  // namespace bench
