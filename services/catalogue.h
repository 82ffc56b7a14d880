// A message catalogue in GNU gettext's compiled form (.mo), read whole into
// memory and searched by the original text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class MessageCatalogue {
 public:
  // Takes the bytes of a .mo file; false (and an empty catalogue) when they
  // are not one: a wrong magic, a table or a text outside the bytes, or a text
  // that does not end where its table entry says.
  bool Parse(std::vector<uint8_t> bytes);
  // Reads and parses a file; false when it cannot be read or is no catalogue.
  bool Load(const std::string& path);
  void Clear();
  bool Empty() const { return count == 0; }
  // The translation of original, or nullptr when the catalogue has none (an
  // empty translation counts as none).
  const char* Find(const char* original) const;

 private:
  bool Refuse();
  uint32_t Word(uint32_t offset) const;
  const char* Text(uint32_t table, uint32_t index) const;

  std::vector<uint8_t> data;
  bool swapped = false;
  uint32_t count = 0;
  uint32_t originals = 0;
  uint32_t translations = 0;
};
