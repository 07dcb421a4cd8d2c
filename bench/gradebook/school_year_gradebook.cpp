// Fills a gradebook with a school year of one class, 50 pupils × 200 sheets × 100 questions,
// every sheet marked, through the gradebook's own calls (a transaction per class set and per
// round of marks, as the command line writes them), and prints the file's size; the goal is
// under 100 MB. Usage: school_year_gradebook FILE [PUPILS SHEETS QUESTIONS]
#include "bench/gradebook/school_year.hpp"

#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2 && argc != 5) {
        std::cerr << "usage: " << argv[0] << " FILE [PUPILS SHEETS QUESTIONS]\n";
        return 2;
    }
    const fs::path path = argv[1];
    const int pupils = argc == 5 ? std::stoi(argv[2]) : 50;
    const int sheets = argc == 5 ? std::stoi(argv[3]) : 200;
    const int questions = argc == 5 ? std::stoi(argv[4]) : 100;
    std::error_code ignored;
    for (const char* end : {"", "-wal", "-shm"}) fs::remove(fs::path(path).concat(end), ignored);
    const auto start = std::chrono::steady_clock::now();
    {
        mathpractice::Gradebook gradebook = mathpractice::Gradebook::open(path);
        mathpractice::bench::SchoolYear year(gradebook, "三年级二班", pupils, questions);
        for (int round = 0; round < sheets; ++round) year.mark_round(year.record_round(round));
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto size = fs::file_size(path);
    std::cout << pupils << " pupils × " << sheets << " sheets × " << questions
              << " questions: " << std::fixed << std::setprecision(1) << double(size) / 1e6
              << " MB (" << size << " bytes) in " << seconds << " s\n";
    return 0;
}
