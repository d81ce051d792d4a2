// The name of a Windows edition from the facts the system reports: a pure decision, no Windows calls.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What the version query and the system information told.
struct VersionFacts {
  bool extended = false;  // the extended record was filled; without it the last three fields mean nothing
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
  uint32_t platformId = 0;
  std::string csd;  // the service-pack text
  uint16_t suiteMask = 0;
  uint8_t productType = 0;  // 1 workstation, 2 domain controller, 3 server
  uint16_t architecture = 0;  // native: 0 x86, 6 Itanium, 9 x64
};

// Facts fetched only when a rule needs them (running "ver" starts a process).
struct EditionQueries {
  std::function<std::optional<uint32_t>()> productCode;  // nothing when GetProductInfo is missing or fails
  std::function<int(int)> systemMetric;                  // GetSystemMetrics
  std::function<bool()> hasQ246009Hotfix;                // the hotfix key opens
  std::function<std::optional<std::string>()> productOptionsType;  // nothing unless a REG_SZ was read
  std::function<std::string()> verText;                  // the captured output of "ver"
};

struct Identification {
  bool ok = false;  // false for a platform that is neither 9x nor NT; the rest is then empty
  std::string name;
  std::string servicePack;
  bool vistaOrLater = false;
};

// The name ("Microsoft Windows ..."), service-pack text and Vista flag; not ok for an unknown platform.
Identification NameWindows(const VersionFacts& facts, const EditionQueries& queries);

// The edition text of Vista and later for a product code (nothing = unknown), with the bitness suffix.
std::string ProductText(std::optional<uint32_t> code, uint16_t architecture);

// The family text taken from the "ver" output when no table names the version.
std::string FallbackFamily(std::string_view verText, bool workstation);

// The name alone when the service-pack text is blank, else name, one blank and the untrimmed text.
std::string ComposeDescription(const std::string& name, const std::string& servicePack);

}  // namespace platform
