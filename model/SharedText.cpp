/*
 * Keeps the characters of a non-empty text in one heap block with an atomic use count: each copy
 * adds a user, and Release drops one and deletes the block when it was the last. An empty text has
 * no block and reads as one static empty string.
 */
#include "model/SharedText.h"

#include <atomic>
#include <ostream>

namespace sorlent {

struct SharedText::Block
{
    explicit Block(std::string characters)
        : Text(std::move(characters))
    { }

    std::atomic<std::size_t> Users { 1 };
    const std::string Text;
};

namespace {

const std::string& NoText() noexcept
{
    static const std::string none;
    return none;
}

} // namespace

// An empty string makes no block, so empty() holds exactly when the text has no characters.
SharedText::SharedText(std::string&& text)
    : block_(text.empty() ? nullptr : new Block(std::move(text)))
{ }

SharedText::SharedText(std::string_view text)
    : SharedText(std::string(text))
{ }

SharedText::SharedText(const std::string& text)
    : SharedText(std::string(text))
{ }

SharedText::SharedText(const char* text)
    : SharedText(std::string(text))
{ }

SharedText::SharedText(const SharedText& other) noexcept
    : block_(other.block_)
{
    if (block_)
        block_->Users.fetch_add(1, std::memory_order_relaxed);
}

SharedText::SharedText(SharedText&& other) noexcept
    : block_(std::exchange(other.block_, nullptr))
{ }

// The new block gains a user before the old one is released, so self-assignment or assigning a
// copy that shares the block never deletes it.
SharedText& SharedText::operator=(const SharedText& other) noexcept
{
    if (other.block_)
        other.block_->Users.fetch_add(1, std::memory_order_relaxed);
    Release();
    block_ = other.block_;
    return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept
{
    if (this != &other) {
        Release();
        block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
}

SharedText::~SharedText()
{
    Release();
}

const std::string& SharedText::str() const noexcept
{
    return block_ ? block_->Text : NoText();
}

void SharedText::clear() noexcept
{
    Release();
}

void SharedText::Release() noexcept
{
    if (block_ && block_->Users.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete block_;
    block_ = nullptr;
}

std::ostream& operator<<(std::ostream& out, const SharedText& text)
{
    return out << text.str();
}

} // namespace sorlent
