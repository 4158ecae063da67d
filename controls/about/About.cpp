/*
 * Holds the about control's persisted properties and shows either a modal about box or a reusable
 * splash window from them. Loading, saving and the setters all work on the same fields, and each
 * setter reports its change with propertyChanged under the persisted name. ShowAbout fills a
 * frmAbout and runs it modally; when shell::isScripted reports a scripted run, it asks for the
 * password through an input box instead. In both cases HiddenMenu is raised only after that step
 * returns. ShowSplash and HideSplash share one frmSplash, which the control creates on first use
 * and deletes in its destructor.
 */
#include "controls/about/About.h"
#include "platform/forms/SuiteLogo.h"

#include "controls/about/AboutPropertyPage.h"
#include "controls/about/frmAbout.h"
#include "controls/about/frmSplash.h"
#include "platform/forms/Interaction.h"
#include "platform/shell/Automation.h"

namespace about {
namespace {

const QString kDefaultAppName = QStringLiteral("Tallowby");

// Built on the first call and then shared by every control. writeProperties compares against this
// exact instance, so a logo is saved only when it has been replaced by a different Picture object.
std::shared_ptr<com::Picture> defaultLogo() {
  static const auto logo = std::make_shared<com::Picture>(forms::suiteLogo());
  return logo;
}

}  // namespace

QString libraryVersion() { return QStringLiteral(PLAQUETON3_VERSION); }

About::About() {
  setExtent(540, 540);
  initProperties();
}

About::~About() {
  // The splash has no parent widget, so the control deletes it itself; the QPointer is null if the
  // splash is already gone.
  if (splash_) delete splash_.data();
}

// Requested sizes are ignored: every resize puts the extent back to 540 by 540.
void About::resize(int, int) { setExtent(540, 540); }

void About::initProperties() {
  appName_ = kDefaultAppName;
  version_ = libraryVersion();
  logo_ = defaultLogo();
  hiddenMenuPass_.clear();
  splashLogo_.reset();
  specialThanks_.clear();
  showSpecialThanks_ = false;
}

void About::readProperties(const com::PropertyBag& bag) {
  // Each read passes the same default that writeProperties passes, so a name missing from the bag
  // gives back the value a fresh control has.
  appName_ = bag.read(QStringLiteral("AppName"), kDefaultAppName).toString();
  version_ = bag.read(QStringLiteral("Version"), libraryVersion()).toString();
  // Without a saved Logo, the current logo_ is kept rather than cleared.
  if (bag.contains(QStringLiteral("Logo"))) logo_ = com::Picture::from(bag.read(QStringLiteral("Logo")));
  hiddenMenuPass_ = bag.read(QStringLiteral("HiddenMenuPass"), QString()).toString();
  splashLogo_ = com::Picture::from(bag.read(QStringLiteral("Splash_Logo")));
  specialThanks_ = bag.read(QStringLiteral("SpecialThanks"), QString()).toString();
  showSpecialThanks_ = bag.read(QStringLiteral("ShowSpecialThanks"), false).toBool();
}

void About::writeProperties(com::PropertyBag& bag) const {
  bag.write(QStringLiteral("AppName"), appName_, kDefaultAppName);
  bag.write(QStringLiteral("Version"), version_, libraryVersion());
  // Pointer comparison: the shared default logo is never written, and a null logo writes nothing
  // either.
  if (logo_ && logo_ != defaultLogo()) bag.write(QStringLiteral("Logo"), com::DispatchPtr(logo_));
  bag.write(QStringLiteral("HiddenMenuPass"), hiddenMenuPass_, QString());
  if (splashLogo_) bag.write(QStringLiteral("Splash_Logo"), com::DispatchPtr(splashLogo_));
  bag.write(QStringLiteral("SpecialThanks"), specialThanks_, QString());
  bag.write(QStringLiteral("ShowSpecialThanks"), showSpecialThanks_, false);
}

QWidget* About::createPropertyPage(QWidget* parent) { return new AboutPropertyPage(*this, parent); }

void About::setAppName(const QString& text) {
  appName_ = text;
  propertyChanged(QStringLiteral("AppName"));
}

void About::setVersion(const QString& text) {
  version_ = text;
  propertyChanged(QStringLiteral("Version"));
}

void About::setLogo(std::shared_ptr<com::Picture> picture) {
  logo_ = std::move(picture);
  propertyChanged(QStringLiteral("Logo"));
}

void About::setSplashLogo(std::shared_ptr<com::Picture> picture) {
  splashLogo_ = std::move(picture);
  propertyChanged(QStringLiteral("Splash_Logo"));
}

void About::setHiddenMenuPass(const QString& text) {
  hiddenMenuPass_ = text;
  propertyChanged(QStringLiteral("HiddenMenuPass"));
}

void About::setSpecialThanks(const QString& text) {
  specialThanks_ = text;
  propertyChanged(QStringLiteral("SpecialThanks"));
}

void About::setShowSpecialThanks(bool on) {
  showSpecialThanks_ = on;
  propertyChanged(QStringLiteral("ShowSpecialThanks"));
}

void About::ShowAbout() {
  // Declared outside the branch so the form stays alive until after HiddenMenu has been raised.
  std::unique_ptr<frmAbout> form;
  bool passRight = false;
  if (shell::isScripted()) {
    passRight = askPasswordUnattended();
  } else {
    form = std::make_unique<frmAbout>(hostWindow());
    // A null logo is shown as an empty image.
    form->fill(appName_, version_, specialThanks_, logo_ ? logo_->image() : QImage(), hiddenMenuPass_);
    form->sizeForCredits(showSpecialThanks_);
    form->exec();
    passRight = form->PassRight;
  }
  // Raised once the box has closed (the program then opens its hidden options); the box is
  // unloaded after that.
  if (passRight) raiseEvent(kHiddenMenu, com::Args{});
  form.reset();
}

bool About::askPasswordUnattended() {
  const QString typed = forms::InputBox(QStringLiteral("%1\n%2").arg(appName_, version_),
                                        QStringLiteral("About %1").arg(appName_));
  // An empty HiddenMenuPass never matches; otherwise the typed text must equal it exactly, case
  // included.
  return !hiddenMenuPass_.isEmpty() && typed == hiddenMenuPass_;
}

void About::ShowSplash() {
  // Created once and reused; later calls only refill and reload it.
  if (!splash_) splash_ = new frmSplash();
  // Unlike the about box, the splash puts "Version " in front of the version text, so 3.0.8 shows
  // as "Version 3.0.8".
  splash_->fill(appName_, QStringLiteral("Version ") + version_, logo_ ? logo_->image() : QImage());
  splash_->load();
}

void About::HideSplash() {
  // Without a splash this does nothing; calling it a second time only hides a window that is
  // already hidden.
  if (splash_) splash_->unload();
}

}  // namespace about
