// The recording stand-in for the game controls.
#include "tests/support/recording_controls.h"

#include <stdexcept>
#include <utility>

namespace zentrova::testing {
namespace {

std::string Flag(bool on) { return on ? "1" : "0"; }
std::string Button(int index) { return "Command2(" + std::to_string(index) + ")"; }

}  // namespace

RecordingControls::RecordingControls() {
    letterEnabled.fill(true);
    // Element 0 exists in each column from the start, because createSlot copies it to make the
    // others. destroySlot refuses to remove it.
    for (auto& column : slots) column[0] = Slot{195, 375, false, ""};
}

std::string RecordingControls::slotName(WordColumn column, int element) {
    return std::string(column.labelArray()) + "(" + std::to_string(element) + ")";
}

// Looks the element up with find and throws when it is absent, so a test fails on a slot that was
// never created or is already destroyed. Indexing with [] would quietly add a blank one instead.
const RecordingControls::Slot& RecordingControls::slot(WordColumn column, int element) const {
    const auto& array = slots[column.index()];
    const auto found = array.find(element);
    if (found == array.end()) throw std::logic_error(slotName(column, element) + " does not exist");
    return found->second;
}

RecordingControls::Slot& RecordingControls::slot(WordColumn column, int element) {
    // Shares the lookup and its exception with the const overload. Casting const away is sound
    // because this overload runs only on a non-const object.
    return const_cast<Slot&>(std::as_const(*this).slot(column, element));
}

std::string RecordingControls::letterCaption(int index) const {
    return letterCaptions.at(static_cast<std::size_t>(index));
}

void RecordingControls::setLetterCaption(int index, const std::string& caption) {
    // A negative index turns into a huge unsigned value, so at() throws for it just as for one
    // past the end. The throw comes before record, so a refused call leaves no line in the log.
    letterCaptions.at(static_cast<std::size_t>(index)) = caption;
    record(Button(index) + ".Caption=" + caption);
}

void RecordingControls::setLetterEnabled(int index, bool enabled) {
    letterEnabled.at(static_cast<std::size_t>(index)) = enabled;
    record(Button(index) + ".Enabled=" + Flag(enabled));
}

// Reading is not recorded; the log holds what was done to the controls, not what was asked of
// them.
std::string RecordingControls::entryText() const { return entry_; }

void RecordingControls::setEntryText(const std::string& text) {
    entry_ = text;
    record("Text1.Text=" + text);
}

void RecordingControls::setEnterEnabled(bool enabled) {
    enterEnabled = enabled;
    record("Command3.Enabled=" + Flag(enabled));
}

void RecordingControls::setScoreCaption(const std::string& caption) {
    score = caption;
    record("Label1.Caption=" + caption);
}

void RecordingControls::setTimeCaption(const std::string& caption) {
    time = caption;
    record("Label3.Caption=" + caption);
}

void RecordingControls::setStatusCaption(const std::string& caption) {
    status = caption;
    record("Label11.Caption=" + caption);
}

void RecordingControls::createSlot(WordColumn column, int element) {
    auto& array = slots[column.index()];
    if (array.contains(element)) throw std::logic_error(slotName(column, element) + " exists already");
    // Taken by value before the new key is inserted. It holds element 0 as it is now, including
    // changes made since construction, so a new slot starts with the template's current position,
    // visibility and caption.
    Slot copy = array.at(0);
    array[element] = copy;
    record(slotName(column, element) + ".Create");
}

int RecordingControls::slotTop(WordColumn column, int element) const { return slot(column, element).top; }

int RecordingControls::slotHeight(WordColumn column, int element) const { return slot(column, element).height; }

void RecordingControls::setSlotTop(WordColumn column, int element, int top) {
    // The slot is looked up first, so a missing element throws before anything is logged. For
    // element 2 and top 570 the line is the slot's name followed by "(2).Top=570".
    slot(column, element).top = top;
    record(slotName(column, element) + ".Top=" + std::to_string(top));
}

void RecordingControls::setSlotVisible(WordColumn column, int element, bool visible) {
    slot(column, element).visible = visible;
    record(slotName(column, element) + ".Visible=" + Flag(visible));
}

void RecordingControls::setSlotCaption(WordColumn column, int element, const std::string& caption) {
    slot(column, element).caption = caption;
    record(slotName(column, element) + ".Caption=" + caption);
}

void RecordingControls::revealSlot(WordColumn column, int element, const std::string& caption) {
    // Caption and revealed flag change together under a single Reveal line, with no Caption line,
    // so a log tells this apart from setSlotCaption. Visibility stays as it was.
    Slot& shown = slot(column, element);
    shown.caption = caption;
    shown.revealed = true;
    record(slotName(column, element) + ".Reveal=" + caption);
}

void RecordingControls::destroySlot(WordColumn column, int element) {
    // The test for 0 comes first, so the template is never erased on the way to the exception.
    // erase returns 0 for an element that is not there, which makes destroying a slot twice throw
    // as well.
    if (element == 0 || slots[column.index()].erase(element) == 0) {
        throw std::logic_error("cannot destroy " + slotName(column, element));
    }
    record(slotName(column, element) + ".Destroy");
}

void RecordingControls::setCountdownEnabled(bool enabled) {
    // No timer is started or stopped here; the flag only remembers the last request, for a test to
    // read.
    countdownEnabled = enabled;
    record("Timer1.Enabled=" + Flag(enabled));
}

void RecordingControls::setDeferredStartEnabled(bool enabled) {
    deferredStartEnabled = enabled;
    record("Timer2.Enabled=" + Flag(enabled));
}

void RecordingControls::beep() {
    ++beeps;
    record("Beep");
}

std::vector<std::string> RecordingControls::takeLog() {
    auto lines = std::move(log_);
    // A moved-from vector is valid but its contents are unspecified, so it is cleared to be surely
    // empty. Each call thus returns only the lines logged since the one before.
    log_.clear();
    return lines;
}

}  // namespace zentrova::testing
