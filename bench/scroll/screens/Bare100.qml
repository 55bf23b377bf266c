BareRows {
    rows: 100
}
