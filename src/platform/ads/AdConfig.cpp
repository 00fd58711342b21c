#include "platform/ads/AdConfig.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace tr {
namespace {

using Json = nlohmann::json;

constexpr double kMaxSeconds = 3600.0;  // beyond this a delay or length is a typo, not a tuning

// Collects the first problem found, worded "<file>: <field>: <message>".
class Checker {
public:
    explicit Checker(std::string_view file) : file_(file) {}

    bool Fail(std::string_view field, std::string_view message) {
        if (error_.empty()) {
            std::ostringstream out;
            out << file_ << ": " << (field.empty() ? std::string_view("(top level)") : field) << ": " << message;
            error_ = out.str();
        }
        return false;
    }
    bool Ok() const { return error_.empty(); }
    std::string TakeError() { return std::move(error_); }

private:
    std::string file_;
    std::string error_;
};

std::string FieldPath(std::string_view prefix, std::string_view key) {
    std::string path(prefix);
    if (!path.empty()) path += '.';
    path += key;
    return path;
}

std::string Describe(const Json& value) {
    if (value.is_string() || value.is_number() || value.is_boolean()) return value.dump();
    return std::string("a value of type ") + value.type_name();
}

// Rejects unknown keys, which are almost always misspelt ones that would otherwise be silently ignored.
bool CheckKnownKeys(Checker& check, const Json& object, std::string_view prefix,
                    std::initializer_list<std::string_view> known) {
    for (const auto& item : object.items()) {
        bool isKnown = false;
        for (const std::string_view key : known) isKnown = isKnown || item.key() == key;
        if (isKnown) continue;
        std::string message = "unknown field; the fields here are ";
        bool first = true;
        for (const std::string_view key : known) {
            if (!first) message += ", ";
            message += key;
            first = false;
        }
        return check.Fail(FieldPath(prefix, item.key()), message);
    }
    return true;
}

const Json* RequiredObject(Checker& check, const Json& parent, std::string_view prefix, std::string_view key) {
    const std::string path = FieldPath(prefix, key);
    const auto it = parent.find(key);
    if (it == parent.end()) {
        check.Fail(path, "missing; add an object here");
        return nullptr;
    }
    if (!it->is_object()) {
        check.Fail(path, "must be an object, got " + Describe(*it));
        return nullptr;
    }
    return &*it;
}

bool ReadId(Checker& check, const Json& object, std::string_view prefix, std::string_view key, std::string& out) {
    const std::string path = FieldPath(prefix, key);
    const auto it = object.find(key);
    if (it == object.end()) return check.Fail(path, "missing; add the id as text");
    if (!it->is_string()) return check.Fail(path, "must be text, got " + Describe(*it));
    std::string value = it->get<std::string>();
    if (value.empty()) return check.Fail(path, "is empty; an ad service needs a non-empty id");
    out = std::move(value);
    return true;
}

bool ReadOptionalNumber(Checker& check, const Json& object, std::string_view prefix, std::string_view key,
                        double min, double max, double& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    const std::string path = FieldPath(prefix, key);
    std::ostringstream range;
    range << "must be a number from " << min << " to " << max;
    if (!it->is_number()) return check.Fail(path, range.str() + ", got " + Describe(*it));
    const double value = it->get<double>();
    if (!std::isfinite(value) || value < min || value > max) {
        return check.Fail(path, range.str() + ", got " + Describe(*it));
    }
    out = value;
    return true;
}

bool ReadOptionalFloat(Checker& check, const Json& object, std::string_view prefix, std::string_view key,
                       double min, double max, float& out) {
    double value = static_cast<double>(out);
    if (!ReadOptionalNumber(check, object, prefix, key, min, max, value)) return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadOptionalSeed(Checker& check, const Json& object, std::string_view prefix, std::string_view key,
                      std::uint64_t& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_number_unsigned()) {
        return check.Fail(FieldPath(prefix, key), "must be a whole number of 0 or more, got " + Describe(*it));
    }
    out = it->get<std::uint64_t>();
    return true;
}

bool ReadOptionalBool(Checker& check, const Json& object, std::string_view prefix, std::string_view key,
                      bool& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return check.Fail(FieldPath(prefix, key), "must be true or false, got " + Describe(*it));
    out = it->get<bool>();
    return true;
}

bool ReadUnits(Checker& check, const Json& root, std::string_view key, bool withRewardedVideo, AdUnitIds& out) {
    const Json* units = RequiredObject(check, root, "", key);
    if (units == nullptr) return false;
    if (withRewardedVideo) {
        if (!CheckKnownKeys(check, *units, key, {"bannerId", "interstitialId", "rewardedVideoId"})) return false;
    } else if (!CheckKnownKeys(check, *units, key, {"bannerId", "interstitialId"})) {
        return false;
    }
    return ReadId(check, *units, key, "bannerId", out.bannerId) &&
           ReadId(check, *units, key, "interstitialId", out.interstitialId) &&
           (!withRewardedVideo || ReadId(check, *units, key, "rewardedVideoId", out.rewardedVideoId));
}

bool ReadReward(Checker& check, const Json& simulation, AdReward& out) {
    const auto it = simulation.find("reward");
    if (it == simulation.end()) return true;
    const Json* reward = RequiredObject(check, simulation, "simulation", "reward");
    if (reward == nullptr) return false;
    constexpr std::string_view prefix = "simulation.reward";
    if (!CheckKnownKeys(check, *reward, prefix, {"type", "amount"})) return false;
    if (!ReadId(check, *reward, prefix, "type", out.type)) return false;
    if (!reward->contains("amount")) return check.Fail("simulation.reward.amount", "missing; add a number");
    return ReadOptionalNumber(check, *reward, prefix, "amount", 0.0, 1e9, out.amount);
}

bool ReadSimulation(Checker& check, const Json& root, AdConfig& config) {
    if (!root.contains("simulation")) return true;  // every tunable has its default in SimulatedAdSettings
    const Json* simulation = RequiredObject(check, root, "", "simulation");
    if (simulation == nullptr) return false;
    constexpr std::string_view prefix = "simulation";
    SimulatedAdSettings& settings = config.simulation;
    return CheckKnownKeys(check, *simulation, prefix,
                          {"loadDelaySeconds", "fillRate", "seed", "rewardedVideoSeconds",
                           "headlessAutoCloseSeconds", "bannerVisibleOnLoad", "reward"}) &&
           ReadOptionalFloat(check, *simulation, prefix, "loadDelaySeconds", 0.0, kMaxSeconds,
                             settings.loadDelaySeconds) &&
           ReadOptionalFloat(check, *simulation, prefix, "fillRate", 0.0, 1.0, settings.fillRate) &&
           ReadOptionalSeed(check, *simulation, prefix, "seed", settings.seed) &&
           ReadOptionalFloat(check, *simulation, prefix, "rewardedVideoSeconds", 0.0, kMaxSeconds,
                             settings.rewardedVideoSeconds) &&
           ReadOptionalFloat(check, *simulation, prefix, "headlessAutoCloseSeconds", 0.0, kMaxSeconds,
                             config.headlessAutoCloseSeconds) &&
           ReadOptionalBool(check, *simulation, prefix, "bannerVisibleOnLoad", settings.bannerVisibleOnLoad) &&
           ReadReward(check, *simulation, settings.reward);
}

bool ReadConfig(Checker& check, const Json& root, AdConfig& config) {
    if (!root.is_object()) return check.Fail("", "the file must hold one JSON object, got " + Describe(root));
    if (!CheckKnownKeys(check, root, "",
                        {"appId", "servicesManager", "sampleAdUnits", "adManager", "placement", "simulation"})) {
        return false;
    }
    if (!ReadId(check, root, "", "appId", config.appId)) return false;
    if (!ReadUnits(check, root, "servicesManager", true, config.servicesManager)) return false;
    if (!ReadUnits(check, root, "sampleAdUnits", true, config.sampleAdUnits)) return false;
    if (!ReadUnits(check, root, "adManager", false, config.adManager)) return false;
    const Json* placement = RequiredObject(check, root, "", "placement");
    if (placement == nullptr || !CheckKnownKeys(check, *placement, "placement", {"gameId"}) ||
        !ReadId(check, *placement, "placement", "gameId", config.placementGameId)) {
        return false;
    }
    return ReadSimulation(check, root, config);
}

}  // namespace

SimulatedAdSettings AdConfig::NetworkSettings(bool headless) const {
    SimulatedAdSettings settings = simulation;
    settings.autoCloseSeconds = headless ? headlessAutoCloseSeconds : -1.0f;
    return settings;
}

AdConfigResult ParseAdConfig(std::string_view text, std::string_view fileName) {
    Checker check(fileName);
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        check.Fail("", std::string("not valid JSON: ") + e.what());
        return AdConfigResult{std::nullopt, check.TakeError()};
    }
    AdConfig config;
    if (!ReadConfig(check, root, config)) return AdConfigResult{std::nullopt, check.TakeError()};
    return AdConfigResult{std::move(config), {}};
}

AdConfigResult LoadAdConfig(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return AdConfigResult{std::nullopt, file.generic_string() + ": cannot be opened; check that the file exists"};
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return AdConfigResult{std::nullopt, file.generic_string() + ": could not be read"};
    return ParseAdConfig(text.str(), file.generic_string());
}

}  // namespace tr
