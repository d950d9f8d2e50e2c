/*
 * Makes pictures and sounds by name through installed maker functions and keeps each result in one
 * shared store. A request looks in the cache first and calls the maker only on a miss. Installing
 * a maker empties its cache, so later requests go to the new one.
 */
#include "core/data/NextbotContent.h"

#include <map>

namespace NextbotContent {
namespace {

struct Store {
  PictureMaker pictureMaker;
  SoundMaker soundMaker;
  std::map<std::string, eng::ImagePtr> pictures;
  std::map<std::string, eng::AudioClipPtr> sounds;
};

Store& S() {
  static Store s;
  return s;
}

}  // namespace

void SetPictureMaker(PictureMaker maker) {
  S().pictureMaker = std::move(maker);
  S().pictures.clear();
}

void SetSoundMaker(SoundMaker maker) {
  S().soundMaker = std::move(maker);
  S().sounds.clear();
}

eng::ImagePtr Picture(const std::string& name) {
  // Without a maker nothing is cached, so the same name can still succeed once a maker is
  // installed.
  if (name.empty() || !S().pictureMaker) return nullptr;
  auto it = S().pictures.find(name);
  if (it != S().pictures.end()) return it->second;
  eng::ImagePtr p = S().pictureMaker(name);
  // A nullptr result is stored too: a name the maker does not know is not tried again until
  // SetPictureMaker clears the cache.
  S().pictures[name] = p;
  return p;
}

eng::AudioClipPtr Sound(const std::string& name) {
  if (name.empty() || !S().soundMaker) return nullptr;
  auto it = S().sounds.find(name);
  if (it != S().sounds.end()) return it->second;
  eng::AudioClipPtr c = S().soundMaker(name);
  S().sounds[name] = c;
  return c;
}

}  // namespace NextbotContent
