/*
 * Implements the sections that expose formatter options and the Formatter component that owns
 * them. Each section fires onChange only after an effective change: the settings section compares
 * its record and regional flag around each step, the null section compares values itself, and a
 * numeric section hears its formatter through a relay. The component routes every section's
 * onChange into its own reporting and hooks every numeric and date section so that they format
 * with the settings section's record.
 */
#include "formatter_component.h"

#include <QLocale>

#include "math/compare.h"

// ---- FormatSettingsSection ----

void FormatSettingsSection::setFormatSettings(const FormatSettings& value) {
  change([&] { m_formatSettings.setFormatSettings(value); });
}

void FormatSettingsSection::setUseRegional(bool value) {
  change([&] { m_formatSettings.setUseRegional(value); });
}

void FormatSettingsSection::setLocaleName(const QString& value) {
  if (value.isEmpty()) return;
  // fromLocale builds a whole record from the locale; setFormatSettings fires onChange only if
  // that record differs from the held one, and a differing record also turns useRegional off.
  setFormatSettings(FormatSettings::fromLocale(QLocale(value)));
}

void FormatSettingsSection::reset() {
  change([&] { m_formatSettings.reset(); });
}

// ---- NullSection ----

NullSection::NullSection() : m_nullFormatter(std::make_unique<NullFormatter>()) {}

// There is no relay on the null formatter, so each setter compares first and calls changed()
// itself. The comparison reads getNullStr, which gives the empty text while blankWhenNull is on,
// so setting the empty text in that state changes nothing.
void NullSection::setNullStr(const QString& value) {
  if (value == m_nullFormatter->getNullStr()) return;
  m_nullFormatter->setNullStr(value);
  changed();
}

void NullSection::setBlankWhenNull(bool value) {
  if (value == m_nullFormatter->getBlankWhenNull()) return;
  m_nullFormatter->setBlankWhenNull(value);
  changed();
}

bool NullSection::getAllDefaults() const {
  return m_nullFormatter->usingDefaults() && BaseSection::getAllDefaults();
}

void NullSection::reset() {
  if (m_nullFormatter->usingDefaults()) return;
  m_nullFormatter->reset();
  changed();
}

// ---- IntegerSection and descendants ----

IntegerSection::IntegerSection() : IntegerSection(std::make_unique<IntegerFormatter>()) {}

// m_integerFormatter is declared before m_relay, so the formatter exists by the time the relay
// registers on it.
IntegerSection::IntegerSection(std::unique_ptr<IntegerFormatter> formatter)
    : m_integerFormatter(std::move(formatter)), m_relay(*m_integerFormatter, [this] { changed(); }) {}

// The record object does not notify, so the section reports the change itself.
void IntegerSection::setCustomSettings(const FormatSettings& value) {
  if (sameFormatSettings(customSettings(), value)) return;
  m_integerFormatter->formatSettingsObject().setFormatSettings(value);
  changed();
}

bool IntegerSection::getAllDefaults() const {
  return m_integerFormatter->usingDefaults() && BaseSection::getAllDefaults();
}

void IntegerSection::reset() {
  if (m_integerFormatter->usingDefaults()) return;
  m_integerFormatter->reset();
  changed();
}

namespace {

// Keeps a typed pointer to the new formatter before ownership passes to IntegerSection, so each
// derived section reaches its own formatter type while the base owns it.
template <typename Derived>
std::unique_ptr<IntegerFormatter> makeFormatter(Derived*& typed) {
  auto formatter = std::make_unique<Derived>();
  typed = formatter.get();
  return formatter;
}

}  // namespace

FloatSection::FloatSection() : IntegerSection(makeFormatter(m_floatFormatter)) {}

CurrencySection::CurrencySection() : IntegerSection(makeFormatter(m_currencyFormatter)) {}

PercentSection::PercentSection() : IntegerSection(makeFormatter(m_percentFormatter)) {}

// ---- Formatter ----

Formatter::Formatter(Component* owner, std::unique_ptr<DateSectionBase> dateSection)
    : BaseComponent(owner),
      m_formatSettings(std::make_unique<FormatSettingsSection>()),
      m_nullSettings(std::make_unique<NullSection>()),
      m_integerSettings(std::make_unique<IntegerSection>()),
      m_floatSettings(std::make_unique<FloatSection>()),
      m_currencySettings(std::make_unique<CurrencySection>()),
      m_percentSettings(std::make_unique<PercentSection>()),
      m_dateSettings(std::move(dateSection)) {
  // The hook overwrites the record the formatter would use with the settings section's, so every
  // numeric section formats with the component's record rather than its own custom one.
  forEachNumericSection([this](IntegerSection& Section) {
    Section.setOnCustomFormatting(
        [this](BaseDataFormatter*, FormatSettings& settings) { provideSettings(settings); });
  });
  m_formatSettings->onChange = [this](BaseSection*) { formatSettingsChanged(); };
  m_nullSettings->onChange = [this](BaseSection*) { sectionChanged(onNullSettingsChange); };
  m_integerSettings->onChange = [this](BaseSection*) { sectionChanged(onIntegerSettingsChange); };
  m_floatSettings->onChange = [this](BaseSection*) { sectionChanged(onFloatSettingsChange); };
  m_currencySettings->onChange = [this](BaseSection*) { sectionChanged(onCurrencySettingsChange); };
  m_percentSettings->onChange = [this](BaseSection*) { sectionChanged(onPercentSettingsChange); };
  if (m_dateSettings) {
    m_dateSettings->setOnCustomFormatting(
        [this](BaseDataFormatter*, FormatSettings& settings) { provideSettings(settings); });
    m_dateSettings->onChange = [this](BaseSection*) { sectionChanged(onDateSettingsChange); };
  }
}

// Every callback that captures this is detached first; the sections are then released in the
// reverse order of their creation.
Formatter::~Formatter() {
  m_formatSettings->onChange = nullptr;
  m_nullSettings->onChange = nullptr;
  forEachNumericSection([](IntegerSection& Section) {
    Section.onChange = nullptr;
    Section.setOnCustomFormatting(nullptr);
  });
  if (m_dateSettings) {
    m_dateSettings->onChange = nullptr;
    m_dateSettings->setOnCustomFormatting(nullptr);
  }
  m_dateSettings.reset();
  m_percentSettings.reset();
  m_currencySettings.reset();
  m_floatSettings.reset();
  m_integerSettings.reset();
  m_nullSettings.reset();
  m_formatSettings.reset();
}

void Formatter::forEachNumericSection(const std::function<void(IntegerSection&)>& visit) {
  visit(*m_integerSettings);
  visit(*m_floatSettings);
  visit(*m_currencySettings);
  visit(*m_percentSettings);
}

void Formatter::sectionChanged(const NotifyEvent& sectionEvent) {
  // While loading or inside beginUpdate nothing is reported at all, not even to the registered
  // listeners.
  if (quiet()) return;
  notifyChange();
  if (sectionEvent) sectionEvent(this);
  if (onChange) onChange(this);
}

void Formatter::formatSettingsChanged() {
  if (quiet()) return;
  notifyChange();
  // A copy, so every section receives the same record. Each numeric section whose custom record
  // differs fires its own onChange, so sectionChanged also runs for it, with its section event and
  // onChange, before onFormatSettingsChange.
  const FormatSettings record = m_formatSettings->settings();
  forEachNumericSection([&record](IntegerSection& Section) { Section.setCustomSettings(record); });
  if (m_dateSettings) m_dateSettings->setCustomSettings(record);
  if (onFormatSettingsChange) onFormatSettingsChange(this);
  if (onChange) onChange(this);
}

void Formatter::endUpdate() {
  // m_inUpdate is a flag, not a count: after nested beginUpdate calls the first endUpdate closes
  // the update. Only the listeners hear of it; no section event or onChange fires.
  if (!m_inUpdate) return;
  m_inUpdate = false;
  notifyChange();
}

void Formatter::loaded() {
  // Changes made while loading were kept quiet, so listeners are told once here.
  BaseComponent::loaded();
  notifyChange();
}
