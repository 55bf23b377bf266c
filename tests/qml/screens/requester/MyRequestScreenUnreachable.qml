import QtQuick
import Velmora
import "MyRequestSamples.js" as Samples

// A helper is on the way whose contact gives no way to reach them: a hidden number and names that
// are no user names.
QtObject {
    function setUp() {
        Samples.serve(fixture, Samples.chosen("chosen", {
            contact: {displayName: "Пётр Смирнов", phone: "скрыт", telegram: "petr", vk: "//evil.example",
                      plate: "В456ОР77"}
        }))
    }

    property Component screen: MyRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "7"
    }
}
