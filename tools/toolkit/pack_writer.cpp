// The "data.pac" writer: a folder tree becomes one root folder record with its
// file and sub-folder blocks, the directory packed and scrambled, the members
// behind it stored or packed.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "tools/toolkit/toolkit.h"

namespace toolkit {
namespace {
namespace fs = std::filesystem;

constexpr uint32_t MAGIC = 0x372D454C;  // "LE-7"
constexpr size_t HEADER_SIZE = 16;
constexpr size_t FOLDER_RECORD_SIZE = 12;
constexpr size_t FILE_RECORD_SIZE = 16;
constexpr size_t MAX_NAME = 255;
// The reader copies at most 259 characters of a path and seeks with a signed
// 32-bit distance.
constexpr size_t MAX_PATH_CHARS = 259;
constexpr uint64_t MAX_ARCHIVE = 0x7FFFFFFF;

struct Member {
  std::string name;
  Bytes data;    // what the archive stores
  uint32_t size = 0;
  uint8_t method = 0;
};

struct Folder {
  std::string name;
  std::vector<Member> files;
  std::vector<Folder> folders;
};

void Put32(Bytes* out, uint64_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

bool CheckName(const std::string& name, const std::string& where, std::string* error) {
  if (name.size() > MAX_NAME) {
    *error = where + ": name longer than 255 bytes";
    return false;
  }
  if (name.find('\\') != std::string::npos) {
    *error = where + ": a backslash cannot be part of a name in the archive";
    return false;
  }
  return true;
}

// Reads the tree under dir; archivePath is the folder's path as the game will
// ask for it ("Data\..."), used to check that every member can be found.
bool Gather(const fs::path& dir, const std::string& archivePath, Folder* folder, std::string* error) {
  std::error_code ec;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  if (ec) {
    *error = dir.string() + ": " + ec.message();
    return false;
  }
  std::sort(entries.begin(), entries.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  std::set<std::string> fileKeys;
  std::set<std::string> folderKeys;
  for (const fs::path& entry : entries) {
    std::string name = entry.filename().string();
    if (!CheckName(name, entry.string(), error)) return false;
    std::string path = archivePath + "\\" + name;
    std::string key = FoldPathCase(name);
    if (fs::is_directory(entry, ec)) {
      if (!folderKeys.insert(key).second) {
        *error = entry.string() + ": another folder here differs only in letter case";
        return false;
      }
      // Nothing inside a folder whose own path is too long could be found
      // (this also stops a loop of folder links).
      if (path.size() + 2 > MAX_PATH_CHARS) {
        *error = entry.string() + ": archive path " + path + " is too long for anything inside it";
        return false;
      }
      Folder sub;
      sub.name = name;
      if (!Gather(entry, path, &sub, error)) return false;
      folder->folders.push_back(std::move(sub));
    } else if (fs::is_regular_file(entry, ec)) {
      if (!fileKeys.insert(key).second) {
        *error = entry.string() + ": another file here differs only in letter case";
        return false;
      }
      if (path.size() > MAX_PATH_CHARS) {
        *error = entry.string() + ": archive path " + path + " is longer than 259 characters";
        return false;
      }
      Member member;
      member.name = name;
      Bytes raw;
      if (!ReadFile(entry.string(), &raw, error)) {
        *error = entry.string() + ": " + *error;
        return false;
      }
      if (raw.size() > MAX_ARCHIVE) {
        *error = entry.string() + ": larger than 2 GiB";
        return false;
      }
      member.size = static_cast<uint32_t>(raw.size());
      Bytes packed = LzssEncode(raw);
      if (packed.size() < raw.size()) {
        member.method = 1;
        member.data = std::move(packed);
      } else {
        member.method = 0;
        member.data = std::move(raw);
      }
      folder->files.push_back(std::move(member));
    } else {
      *error = entry.string() + ": neither a file nor a folder";
      return false;
    }
  }
  return true;
}

size_t FileBlockSize(const Folder& folder) {
  size_t size = 0;
  for (const Member& m : folder.files) size += FILE_RECORD_SIZE + m.name.size();
  return size;
}

size_t TreeSize(const Folder& folder) {
  size_t size = FOLDER_RECORD_SIZE + folder.name.size() + FileBlockSize(folder);
  for (const Folder& sub : folder.folders) size += TreeSize(sub);
  return size;
}

// The members in directory order, each with its path as the game asks for it.
void CollectMembers(const Folder& folder, const std::string& path, std::vector<std::pair<std::string, const Member*>>* out) {
  for (const Member& m : folder.files) out->push_back({path + "\\" + m.name, &m});
  for (const Folder& sub : folder.folders) CollectMembers(sub, path + "\\" + sub.name, out);
}

// Writes the records of folder, each member at its offset in the data area,
// recorded as if the directory sat unpacked after the header.
void WriteRecords(const Folder& folder, uint64_t directoryEnd, const std::map<const Member*, uint64_t>& offsets,
                  Bytes* directory) {
  size_t subBlock = 0;
  for (const Folder& sub : folder.folders) subBlock += TreeSize(sub);
  directory->push_back(static_cast<uint8_t>(folder.name.size()));
  directory->insert(directory->end(), 3, 0);
  Put32(directory, FileBlockSize(folder));
  Put32(directory, subBlock);
  directory->insert(directory->end(), folder.name.begin(), folder.name.end());
  for (const Member& m : folder.files) {
    directory->push_back(static_cast<uint8_t>(m.name.size()));
    directory->push_back(m.method);
    directory->insert(directory->end(), 2, 0);
    Put32(directory, m.size);
    Put32(directory, m.data.size());
    Put32(directory, directoryEnd + offsets.at(&m));
    directory->insert(directory->end(), m.name.begin(), m.name.end());
  }
  for (const Folder& sub : folder.folders) WriteRecords(sub, directoryEnd, offsets, directory);
}

// The order of the members' bytes: directory order, except that the members
// named in last follow all the others, in the order given. False when a name
// of last is no member.
bool DataOrder(const Folder& root, const std::vector<std::string>& last, std::vector<const Member*>* order,
               std::string* error) {
  std::vector<std::pair<std::string, const Member*>> members;
  CollectMembers(root, root.name, &members);
  std::vector<const Member*> tail;
  for (const std::string& name : last) {
    auto found = std::find_if(members.begin(), members.end(),
                              [&](const auto& m) { return FoldPathCase(m.first) == FoldPathCase(name); });
    if (found == members.end() || std::find(tail.begin(), tail.end(), found->second) != tail.end()) {
      *error = name + ": no such member, or named twice";
      return false;
    }
    tail.push_back(found->second);
  }
  for (const auto& m : members)
    if (std::find(tail.begin(), tail.end(), m.second) == tail.end()) order->push_back(m.second);
  order->insert(order->end(), tail.begin(), tail.end());
  return true;
}
}  // namespace

bool BuildPack(const std::string& folderPath, Bytes* out, std::string* error, const std::vector<std::string>& last,
               Bytes* tail) {
  fs::path dir(folderPath);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    *error = folderPath + ": not a folder";
    return false;
  }
  fs::path named = dir.filename().empty() ? dir.parent_path() : dir;
  Folder root;
  root.name = named.filename().string();
  if (root.name.empty() || root.name == "." || root.name == "..") {
    root.name = fs::weakly_canonical(dir, ec).filename().string();
  }
  if (!CheckName(root.name, folderPath, error)) return false;
  if (!Gather(dir, root.name, &root, error)) return false;

  if (tail) tail->clear();
  std::vector<const Member*> order;
  if (!DataOrder(root, last, &order, error)) return false;
  std::map<const Member*, uint64_t> offsets;
  uint64_t dataBytes = 0;
  for (const Member* m : order) {
    offsets[m] = dataBytes;
    dataBytes += m->data.size();
  }
  Bytes directory;
  const uint64_t directorySize = TreeSize(root);
  WriteRecords(root, HEADER_SIZE + directorySize, offsets, &directory);
  Bytes stored = LzssEncode(directory);
  for (uint8_t& b : stored) b = ScrambleByte(b);
  // Offsets in the directory count from an unpacked directory, so they must
  // fit in 32 bits, and the real layout must fit a signed 32-bit seek.
  if (HEADER_SIZE + directorySize + dataBytes > MAX_ARCHIVE || HEADER_SIZE + stored.size() + dataBytes > MAX_ARCHIVE) {
    *error = folderPath + ": archive would be larger than 2 GiB";
    return false;
  }

  Bytes archive;
  archive.reserve(HEADER_SIZE + stored.size() + dataBytes);
  Put32(&archive, MAGIC);
  Put32(&archive, stored.size());
  Put32(&archive, directorySize);
  Put32(&archive, 0);
  archive.insert(archive.end(), stored.begin(), stored.end());
  // The last members' bytes go to the tail when one is asked for: the archive
  // then ends where they begin, and the two files together are the whole.
  const size_t kept = tail ? order.size() - last.size() : order.size();
  for (size_t i = 0; i < order.size(); ++i) {
    Bytes* to = i < kept ? &archive : tail;
    to->insert(to->end(), order[i]->data.begin(), order[i]->data.end());
  }
  *out = std::move(archive);
  return true;
}

}  // namespace toolkit
