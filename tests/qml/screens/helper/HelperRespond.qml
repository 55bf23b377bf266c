import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// An open request the helper has not answered, reached through a share link: the respond form.
QtObject {
    function setUp() {
        Requests.serve(fixture, Requests.request("open"))
    }

    property Component screen: HelperRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "42"
        share: "tok3n"
    }
}
