/*
 * Keeps a job's variants, version, messages and pop-up consistent while the record is reused.
 * Variants go into two parallel arrays, where only the first m_nCount entries are valid, and Reset
 * drops them by setting that count to 0. JobMessages locks in each of its methods, so a set of
 * messages is replaced or taken as a whole.
 */
#include "firmware/update/FirmwareJob.h"

#include <algorithm>
#include <cctype>

#include "controls/DialogMessageBox.h"
#include "device/Version.h"
#include "localization/PageNumbers.h"

namespace firmware {

namespace {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  // Texts of different length are unequal, as both ends are given. The casts matter because
  // tolower is undefined for negative char values other than EOF.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

void JobMessages::Set(const text::LocalizedText& messages) {
  std::lock_guard<std::mutex> lock(mutex_);
  slots_ = messages;
}

text::LocalizedText JobMessages::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  text::LocalizedText taken = std::move(slots_);
  // A moved-from value need not be empty, so the slots are cleared explicitly, under the same
  // lock, or a message set in between could be wiped unseen.
  slots_ = {};
  return taken;
}

text::LocalizedText JobMessages::Peek() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return slots_;
}

void JobMessages::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  slots_ = {};
}

CFirmwareJob::CFirmwareJob()
    : m_astrFileNames(static_cast<size_t>(kVariantBlock)), m_astrLanguages(static_cast<size_t>(kVariantBlock)) {}

CFirmwareJob::~CFirmwareJob() { ClosePopup(); }

// The update page also forgets the offered version; any other page keeps it and sets m_bFound
// again. The image path and m_nError are left as they were.
void CFirmwareJob::Reset(int page) {
  if (page == wizard::PAGE_FIRMWARE_UPDATE) {
    m_nState = JOB_READY;
    m_nServerMajor = m_nServerMinor = m_nServerType = m_nServerSub = 0;
  } else {
    m_nState = JOB_IDLE;
    m_bFound = true;
  }
  m_strFileName.clear();
  m_nCount = 0;  // the arrays keep their capacity
  m_nPercent = -10;
  m_bFinished = false;
  m_astrMessages.Clear();
  ClosePopup();
}

void CFirmwareJob::AddVariant(const std::string& fileName, const std::string& language) {
  // Capacity starts at 20, so the 21st variant finds m_nCount at 20 and grows both arrays to 40.
  if (m_nCount >= m_nCapacity) GrowVariants();
  m_astrFileNames[static_cast<size_t>(m_nCount)] = fileName;
  m_astrLanguages[static_cast<size_t>(m_nCount)] = language;
  ++m_nCount;
}

void CFirmwareJob::GrowVariants() {
  m_nCapacity += kVariantBlock;
  m_astrFileNames.resize(static_cast<size_t>(m_nCapacity));
  m_astrLanguages.resize(static_cast<size_t>(m_nCapacity));
}

int CFirmwareJob::FindLanguage(const std::string& language) const {
  for (int i = 0; i < m_nCount; ++i) {
    if (EqualsIgnoringCase(m_astrLanguages[static_cast<size_t>(i)], language)) return i;
  }
  return -1;
}

bool CFirmwareJob::ParseVersion(const std::string& text) {
  return device::ParseTwoPartVersion(text, m_nServerMajor, m_nServerMinor);
}

bool CFirmwareJob::ParseVersion4(const std::string& text) {
  return device::ParseFourPartVersion(text, m_nServerType, m_nServerSub, m_nServerMajor, m_nServerMinor);
}

bool CFirmwareJob::HasNoVersion() const {
  return device::CompareVersions(m_nServerMajor, m_nServerMinor, m_nServerType, m_nServerSub, 0, 0, 0, 0,
                                 false) == 0;
}

void CFirmwareJob::ClosePopup() {
  if (!m_pPopup) return;
  m_pPopup->DestroyWindow();
  m_pPopup.reset();
}

const fw::Window* CFirmwareJob::ShownPrompt() const {
  if (!m_pPopup || m_pPopup->m_bHasOk || !m_pPopup->IsShownInTree()) return nullptr;
  return m_pPopup->GetDlgItem(controls::IDC_MESSAGE_TEXT);
}

}  // namespace firmware
