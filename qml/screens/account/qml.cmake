# QML of the account screens, relative to qml/: one line per screen and per piece of one.
list(APPEND velmora_qml_files
  screens/account/LoginScreen.qml
  screens/account/OnboardingScreen.qml
  screens/account/OnboardingHeading.qml
  screens/account/OnboardingButtons.qml
  screens/account/ProfileScreen.qml
  screens/account/ProfilePage.qml
  screens/account/ProfileHeader.qml
  screens/account/ProfileHistory.qml
  screens/account/LocationSection.qml
  screens/account/PresenceWheels.qml
  screens/account/ProSection.qml
  screens/account/ChecklistsScreen.qml
  screens/account/ProsScreen.qml
  screens/account/ProCardView.qml
)
