import Velmora

// Not built yet.
PlaceholderScreen {
    title: "OnboardingScreen"
}
