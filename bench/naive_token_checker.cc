// The benchmark's token peer: the problem package format's default output
// validator as a jury would write it by hand, with iostreams, std::string
// tokens and double, built the ordinary way (dynamically linked, the C++
// library's default locale and buffering).
//
//   naive_token_checker INPUT ANSWER FEEDBACK_DIR [FLAGS...] < OUTPUT
//
// Tokens are split on white space; they must agree in count and, up to
// ASCII case unless case_sensitive, as strings; with float_tolerance,
// float_absolute_tolerance or float_relative_tolerance an answer token that
// strtod reads whole is compared as a number, |s - a| <= ε or <= ε |a|.
// Exits with 42 when accepted, 43 when not, as an output validator does.
#include <strings.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr int kAccepted = 42;
constexpr int kRejected = 43;

bool ReadsAsNumber(const std::string& token, double& value) {
  char* end = nullptr;
  value = std::strtod(token.c_str(), &end);
  return !token.empty() && *end == '\0' && std::isfinite(value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: naive_token_checker INPUT ANSWER FEEDBACK_DIR [FLAGS...] < OUTPUT\n";
    return 2;
  }
  bool case_sensitive = false;
  double absolute = -1;
  double relative = -1;
  for (int i = 4; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "case_sensitive") {
      case_sensitive = true;
    } else if (i + 1 < argc && flag == "float_tolerance") {
      absolute = relative = std::atof(argv[++i]);
    } else if (i + 1 < argc && flag == "float_absolute_tolerance") {
      absolute = std::atof(argv[++i]);
    } else if (i + 1 < argc && flag == "float_relative_tolerance") {
      relative = std::atof(argv[++i]);
    } else {
      std::cerr << "unknown flag " << flag << "\n";
      return 2;
    }
  }
  const bool numbers = absolute >= 0 || relative >= 0;
  std::ifstream answer(argv[2]);
  std::string expected;
  std::string found;
  while (answer >> expected) {
    if (!(std::cin >> found)) return kRejected;
    double a = 0;
    double s = 0;
    if (numbers && ReadsAsNumber(expected, a)) {
      if (!ReadsAsNumber(found, s)) return kRejected;
      const double difference = std::fabs(s - a);
      if (!(difference <= absolute) && !(difference <= relative * std::fabs(a))) return kRejected;
    } else if (case_sensitive ? expected != found : strcasecmp(expected.c_str(), found.c_str()) != 0) {
      return kRejected;
    }
  }
  return std::cin >> found ? kRejected : kAccepted;
}
