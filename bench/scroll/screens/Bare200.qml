BareRows {
    rows: 200
}
