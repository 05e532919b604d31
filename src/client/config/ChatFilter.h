#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/config/WordMatcher.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// Masks forbidden words in what this client stores and shows; what the player sends is never changed.
class ChatFilter : public Singleton<ChatFilter> {
 public:
  // With the word lists of the data folder.
  ChatFilter();
  ChatFilter(const std::vector<std::string>& chat_words, const std::vector<std::string>& role_name_words);

  // `text` with an asterisk for each character of a word of the chat list. The name, colours and numbers of
  // a rich-text mark are spared, so that faces and links keep working; its other fields are not.
  std::string Filter(std::string_view text) const;

  // True when `text` holds a word of the chat list or, for a role name, of either list.
  bool IsIllegal(std::string_view text, bool is_role_name) const;

 private:
  WordMatcher chat_words_;
  WordMatcher role_name_words_;
};

}  // namespace ostrel
