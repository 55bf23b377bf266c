import "../../../tests/qml/screens/helper"

// The harness's inbox of 100 dispatched requests, the one its fling test goes through.
InboxLong {}
