#pragma once
// Every text the game shows and every conversation, by identifier, from the text files among the packed
// resources. Texts keep their white space exactly as the files give it; later files override earlier
// ones. Read-only once built.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kx {

/// One speech bubble of a conversation: speaker ("CHAR", "CHAR0" to "CHAR6"), expression and text.
struct ConversationLine {
    std::string chr;
    std::string emo;
    std::string text;
};

using Conversation = std::vector<ConversationLine>;

class Dictionary {
public:
    /// The one dictionary; the first call reads the twelve text files and fails when one is missing
    /// or cannot be parsed.
    static Dictionary& getInstance();

    /// Reads "<folder><name>.xml" for each name in turn.
    Dictionary(const std::string& folder, const std::vector<std::string>& baseNames);

    /// The text, or none (also for a conversation identifier).
    std::optional<std::string> get(const std::string& id) const;
    /// The conversation's bubbles in spoken order, or null.
    const Conversation* getConversation(const std::string& id) const;

    /// `pattern` with every "{0}" replaced by `argument`, as the delete screen words "sure_delete".
    static std::string format(const std::string& pattern, const std::string& argument);

    static constexpr const char* FOLDER = "/kx/data/lang/";
    /// The text files in load order.
    const std::vector<std::string> XML_PATHS;

private:
    void load(const std::string& path);

    std::map<std::string, std::string> dict_;
    std::map<std::string, Conversation> conv_;
};

}  // namespace kx
