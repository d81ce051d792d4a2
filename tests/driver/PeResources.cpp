// The PE resource table read from the file's bytes: the section table turns addresses into file
// offsets, the three levels of the directory lead from type and name to the data.
#include "tests/driver/PeResources.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace journey {

namespace {

template <class T>
std::optional<T> At(const std::string& image, size_t offset) {
  if (offset > image.size() || image.size() - offset < sizeof(T)) return std::nullopt;
  T value;
  std::memcpy(&value, image.data() + offset, sizeof value);
  return value;
}

struct Layout {
  std::string_view image;
  size_t sections, sectionCount;
  DWORD resourceRva;
  size_t resourceOffset;
};

std::optional<size_t> OffsetOf(const std::string& image, const Layout& layout, DWORD rva) {
  for (size_t i = 0; i < layout.sectionCount; ++i) {
    auto section = At<IMAGE_SECTION_HEADER>(image, layout.sections + i * sizeof(IMAGE_SECTION_HEADER));
    if (!section) return std::nullopt;
    DWORD start = section->VirtualAddress, length = std::max(section->Misc.VirtualSize, section->SizeOfRawData);
    if (rva >= start && rva < start + length) return section->PointerToRawData + (rva - start);
  }
  return std::nullopt;
}

std::optional<Layout> LayoutOf(const std::string& image) {
  auto dos = At<IMAGE_DOS_HEADER>(image, 0);
  if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return std::nullopt;
  auto nt = At<IMAGE_NT_HEADERS32>(image, dos->e_lfanew);
  if (!nt || nt->Signature != IMAGE_NT_SIGNATURE) return std::nullopt;
  Layout layout{image, dos->e_lfanew + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader,
                nt->FileHeader.NumberOfSections, nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE].VirtualAddress,
                0};
  std::optional<size_t> offset = OffsetOf(image, layout, layout.resourceRva);
  if (!offset) return std::nullopt;
  layout.resourceOffset = *offset;
  return layout;
}

std::wstring NameAt(const std::string& image, size_t offset) {
  auto length = At<WORD>(image, offset);
  if (!length || offset + 2 + *length * 2 > image.size()) return L"";
  std::wstring name(*length, L'\0');
  std::memcpy(name.data(), image.data() + offset + 2, *length * 2);
  return name;
}

// The entry of the directory at `directory` (offset in the resource section) named `name`, or its
// first entry when `name` is empty; the entry's OffsetToData.
std::optional<DWORD> EntryOf(const std::string& image, const Layout& layout, size_t directory, const std::wstring& name) {
  auto header = At<IMAGE_RESOURCE_DIRECTORY>(image, layout.resourceOffset + directory);
  if (!header) return std::nullopt;
  size_t count = header->NumberOfNamedEntries + header->NumberOfIdEntries;
  for (size_t i = 0; i < count; ++i) {
    auto entry = At<IMAGE_RESOURCE_DIRECTORY_ENTRY>(
        image, layout.resourceOffset + directory + sizeof(IMAGE_RESOURCE_DIRECTORY) + i * sizeof(IMAGE_RESOURCE_DIRECTORY_ENTRY));
    if (!entry) return std::nullopt;
    if (name.empty()) return entry->OffsetToData;
    if (entry->NameIsString && NameAt(image, layout.resourceOffset + entry->NameOffset) == name) return entry->OffsetToData;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ResourcePlace> FindResourceBytes(const std::string& image, const std::wstring& type,
                                               const std::wstring& name) {
  std::optional<Layout> layout = LayoutOf(image);
  if (!layout) return std::nullopt;
  std::optional<DWORD> names = EntryOf(image, *layout, 0, type);
  std::optional<DWORD> languages = names ? EntryOf(image, *layout, *names & 0x7FFFFFFF, name) : std::nullopt;
  std::optional<DWORD> data = languages ? EntryOf(image, *layout, *languages & 0x7FFFFFFF, L"") : std::nullopt;
  auto entry = data ? At<IMAGE_RESOURCE_DATA_ENTRY>(image, layout->resourceOffset + *data) : std::nullopt;
  std::optional<size_t> offset = entry ? OffsetOf(image, *layout, entry->OffsetToData) : std::nullopt;
  if (!offset || *offset + entry->Size > image.size()) return std::nullopt;
  return ResourcePlace{*offset, entry->Size};
}

}  // namespace journey
