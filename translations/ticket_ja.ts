<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ticket</name>
    <message>
        <source>size: %1 × %2 px</source>
        <translation>大きさ: %1 × %2 px</translation>
    </message>
    <message>
        <source>companies: %1</source>
        <translation>社名: %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>notes:
%1</source>
        <translation>説明:
%1</translation>
    </message>
    <message>
        <source>%1: line %2: &quot;%3&quot; does not fit even squeezed; what does not fit is cut to &quot;…&quot;</source>
        <translation>%1: %2行目: 「%3」は縮めても入らないので、入らない分を「…」にしました</translation>
    </message>
    <message>
        <source>%1: line %2: &quot;%3&quot; runs off the ticket</source>
        <translation>%1: %2行目: 「%3」が券からはみ出しています</translation>
    </message>
    <message>
        <source>%1: line %2: barcode %3 is not printed: the route or the stop is out of its range</source>
        <translation>%1: %2行目: バーコード %3 は系統か停留所が範囲外なので印字しません</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 に書けません</translation>
    </message>
    <message>
        <source>Checks a ticket plug-in (.4SP) and writes the ticket it draws for the given
fields as a PNG.
  ticket check PLUGIN
  ticket render PLUGIN OUT.png [options]</source>
        <translation>整理券プラグイン (.4SP) を調べ、指定した内容で描いた券を PNG に書き出します。
  ticket check PLUGIN
  ticket render PLUGIN OUT.png [オプション]</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>このヘルプを表示します。</translation>
    </message>
    <message>
        <source>check or render</source>
        <translation>check または render</translation>
    </message>
    <message>
        <source>The stop name.</source>
        <translation>停留所名</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>The date (default today, as mm-dd-yyyy).</source>
        <translation>日付（既定は今日の mm-dd-yyyy）</translation>
    </message>
    <message>
        <source>date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>The time (default now, as hh:mm:ss).</source>
        <translation>時刻（既定は今の hh:mm:ss）</translation>
    </message>
    <message>
        <source>time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>The route number.</source>
        <translation>系統番号</translation>
    </message>
    <message>
        <source>number</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>The numbered-ticket number.</source>
        <translation>整理券番号</translation>
    </message>
    <message>
        <source>The section number.</source>
        <translation>区間番号</translation>
    </message>
    <message>
        <source>Which company name to print (from 0; -1: none).</source>
        <translation>社名の番号（0 から、-1 はなし）</translation>
    </message>
</context>
</TS>
