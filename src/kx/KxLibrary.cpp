// Anchors the game library so it always has at least one object.
namespace kx {
int libraryAnchor = 0;
}
