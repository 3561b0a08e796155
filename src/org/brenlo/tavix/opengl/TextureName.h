#pragma once
// Owns one OpenGL texture name: deletes it (through the render back end) when reset or destroyed, while
// the context that made it still exists; a texture of a destroyed context went with it.
namespace tavix {

class TextureName {
public:
    TextureName() = default;
    /// Takes over a name just made in the current context.
    explicit TextureName(int id);
    TextureName(TextureName&& other) noexcept;
    TextureName& operator=(TextureName&& other) noexcept;
    TextureName(const TextureName&) = delete;
    TextureName& operator=(const TextureName&) = delete;
    ~TextureName() { reset(); }

    int get() const { return id; }
    /// Deletes the texture now; the name is then empty.
    void reset();

private:
    int id = 0;
    unsigned generation = 0;
};

}  // namespace tavix
