/*
 * Translates a bundle category name into freedesktop menu categories by a linear search of one
 * constant table. The table holds each result as a single semicolon-separated string, which is
 * split into a list once its name matches. The list of accepted names comes from the same table,
 * so a new entry reaches both the lookup and the error text.
 */
#include "package/categories.hpp"

#include <array>
#include <utility>

namespace quillmere::package {
namespace {

// freedesktop.org Desktop Menu Specification, "Registered Categories": every
// additional category here sits beside a main category it is related to.
constexpr std::array<std::pair<std::string_view, std::string_view>, 40> CATEGORIES{{
    {"Business", "Office"},
    {"DeveloperTool", "Development"},
    {"Education", "Education"},
    {"Entertainment", "Game;Amusement"},
    {"Finance", "Office;Finance"},
    {"Game", "Game"},
    {"ActionGame", "Game;ActionGame"},
    {"AdventureGame", "Game;AdventureGame"},
    {"ArcadeGame", "Game;ArcadeGame"},
    {"BoardGame", "Game;BoardGame"},
    {"CardGame", "Game;CardGame"},
    {"CasinoGame", "Game;CardGame"},
    {"DiceGame", "Game"},
    {"EducationalGame", "Game;Education"},
    {"FamilyGame", "Game"},
    {"KidsGame", "Game;KidsGame"},
    {"MusicGame", "Game"},
    {"PuzzleGame", "Game;LogicGame"},
    {"RacingGame", "Game"},
    {"RolePlayingGame", "Game;RolePlaying"},
    {"SimulationGame", "Game;Simulation"},
    {"SportsGame", "Game;SportsGame"},
    {"StrategyGame", "Game;StrategyGame"},
    {"TriviaGame", "Game"},
    {"WordGame", "Game"},
    {"GraphicsAndDesign", "Graphics"},
    {"HealthcareAndFitness", "Utility"},
    {"Lifestyle", "Utility"},
    {"Medical", "Science;MedicalSoftware"},
    {"Music", "AudioVideo;Audio;Music"},
    {"News", "Network;News"},
    {"Photography", "Graphics;Photography"},
    {"Productivity", "Office"},
    {"Reference", "Utility"},
    {"SocialNetworking", "Network"},
    {"Sports", "Utility"},
    {"Travel", "Utility"},
    {"Utility", "Utility"},
    {"Video", "AudioVideo;Video"},
    {"Weather", "Utility"},
}};

std::vector<std::string> split(std::string_view list) {
  std::vector<std::string> parts;
  // The bound is inclusive, so an empty list gives one empty part and a trailing ";" a last empty
  // one. "Game;Amusement" gives the parts at 0 to 4 and 5 to 14; start then becomes 15, past the
  // size of 14, and the loop ends.
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    parts.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::optional<std::vector<std::string>> freedesktop_categories(std::string_view category) {
  for (const auto& [name, categories] : CATEGORIES) {
    // The comparison is exact and case-sensitive: "Game" is found, "game" is not.
    if (name == category) return split(categories);
  }
  return std::nullopt;
}

std::string known_categories() {
  std::string names;
  for (const auto& [name, categories] : CATEGORIES) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

}  // namespace quillmere::package
