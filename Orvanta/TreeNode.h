#pragma once
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvanta::Trees {

namespace detail {
template <class V> struct IsNullable : std::is_pointer<V> {};
template <class V> struct IsNullable<std::optional<V>> : std::true_type {};
template <class V> struct IsNullable<std::shared_ptr<V>> : std::true_type {};
template <class V, class D> struct IsNullable<std::unique_ptr<V, D>> : std::true_type {};

// The value's own text; "[data null]" for an empty pointer or optional, whose target's text is used
// otherwise.
template <class V> std::string TextOf(const V& value) {
    if constexpr (std::is_convertible_v<const V&, std::string_view> && !IsNullable<V>::value) {
        return std::string(std::string_view(value));
    } else if constexpr (IsNullable<V>::value) {
        if (!value) return "[data null]";
        if constexpr (std::is_convertible_v<const V&, std::string_view>)
            return std::string(std::string_view(value));
        else
            return TextOf(*value);
    } else {
        std::ostringstream text;
        text << value;
        return text.str();
    }
}
} // namespace detail

// A tree of values. Every node owns its children (freeing a node frees its subtree) and knows its
// parent. Besides its children, each node keeps an index of its whole subtree in creation order —
// itself, then every node later created below it at any depth — which serves Count and FindTreeNode;
// a new node is entered in the index of each of its ancestors, so adding costs one entry per level.
// Iterating a node visits it and its descendants in pre-order (a node, then each child's subtree in
// insertion order), without recursion, so trees of any depth are safe; the iteration must not
// outlive a change of the tree. Nodes are neither copied nor moved: hold them by reference.
template <class T> class TreeNode {
public:
    template <class Node> class Iterator;
    using iterator = Iterator<TreeNode>;
    using const_iterator = Iterator<const TreeNode>;

    explicit TreeNode(T data) : data(std::move(data)) { elementsIndex.push_back(this); }
    ~TreeNode();
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    T& Data() { return data; }
    const T& Data() const { return data; }
    void SetData(T value) { data = std::move(value); }
    // Null for a root.
    TreeNode* Parent() const { return parent; }
    // In insertion order.
    const std::vector<std::unique_ptr<TreeNode>>& Children() const { return children; }

    bool IsRoot() const { return parent == nullptr; }
    bool IsLeaf() const { return children.empty(); }
    // 0 for a root, else the parent's Level + 1.
    int Level() const;
    // The nodes of this subtree, this one included.
    std::size_t Count() const { return elementsIndex.size(); }

    // A new last child holding `child`, entered in the index of this node and each ancestor.
    TreeNode& AddChild(T child);
    // The first node of this subtree, in creation order (this node first), for which
    // `predicate(node)` is true; null when none. Searches this subtree only.
    template <class Predicate> TreeNode* FindTreeNode(Predicate&& predicate);
    // Whether any node of the whole tree (from the root, not only this subtree) holds a value equal
    // to `item`; an empty pointer or optional equals only an empty one.
    bool ContainsInTree(const T& item) const;
    // The data's own text, "[data null]" when it is an empty pointer or optional.
    std::string ToString() const { return detail::TextOf(data); }

    iterator begin() { return iterator(this, this); }
    iterator end() { return iterator(this, nullptr); }
    const_iterator begin() const { return const_iterator(this, this); }
    const_iterator end() const { return const_iterator(this, nullptr); }

    // Pre-order over a subtree; follows parent links back up instead of keeping a stack.
    template <class Node> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TreeNode;
        using difference_type = std::ptrdiff_t;
        using pointer = Node*;
        using reference = Node&;

        Iterator() = default;
        Node& operator*() const { return *current; }
        Node* operator->() const { return current; }
        Iterator& operator++() {
            current = Next(current);
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.current == b.current; }

    private:
        friend class TreeNode;
        Iterator(Node* start, Node* current) : start(start), current(current) {}
        Node* Next(Node* node) const {
            if (!node->children.empty()) return node->children.front().get();
            for (; node != start; node = node->parent) {
                const auto& siblings = node->parent->children;
                if (node->indexInParent + 1 < siblings.size()) return siblings[node->indexInParent + 1].get();
            }
            return nullptr;
        }

        Node* start = nullptr;
        Node* current = nullptr;
    };

private:
    T data;
    TreeNode* parent = nullptr;
    std::size_t indexInParent = 0;
    std::vector<std::unique_ptr<TreeNode>> children;
    std::vector<TreeNode*> elementsIndex;
};

template <class T> TreeNode<T>::~TreeNode() {
    // Frees the subtree leaf-wards from a work list, so a deep tree does not nest destructor calls.
    std::vector<std::unique_ptr<TreeNode>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<TreeNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->children)
            pending.push_back(std::move(child));
        node->children.clear();
    }
}

template <class T> int TreeNode<T>::Level() const {
    int level = 0;
    for (const TreeNode* node = parent; node; node = node->parent)
        ++level;
    return level;
}

template <class T> TreeNode<T>& TreeNode<T>::AddChild(T child) {
    auto node = std::make_unique<TreeNode>(std::move(child));
    node->parent = this;
    node->indexInParent = children.size();
    TreeNode& added = *node;
    children.push_back(std::move(node));
    for (TreeNode* owner = this; owner; owner = owner->parent)
        owner->elementsIndex.push_back(&added);
    return added;
}

template <class T> template <class Predicate> TreeNode<T>* TreeNode<T>::FindTreeNode(Predicate&& predicate) {
    for (TreeNode* node : elementsIndex)
        if (predicate(*node)) return node;
    return nullptr;
}

template <class T> bool TreeNode<T>::ContainsInTree(const T& item) const {
    const TreeNode* root = this;
    while (root->parent)
        root = root->parent;
    for (const TreeNode& node : *root)
        if (node.data == item) return true;
    return false;
}

} // namespace Orvanta::Trees
