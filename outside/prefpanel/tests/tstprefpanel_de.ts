<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>TstPrefpanel</name>
    <message>
        <source>Start recording</source>
        <translation>Aufnahme starten</translation>
    </message>
</context>
</TS>
