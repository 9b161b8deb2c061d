<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>in4</name>
    <message>
        <source>usage: in4 dump FILE.in4
       in4 write IN.json OUT.in4
       in4 sample SAMPLES_DIR OUT.in4
       in4 --help
</source>
        <translation>使い方: in4 dump FILE.in4
        in4 write IN.json OUT.in4
        in4 sample SAMPLES_DIR OUT.in4
        in4 --help
</translation>
    </message>
    <message>
        <source>dump   prints the settings the simulator reads from FILE.in4 as JSON, one
       key per setting, grouped as the file keeps them: texts decoded from
       Shift-JIS, colours as &quot;0x00BBGGRR&quot;, option choices and list
       positions as 0-based indexes (-1: none chosen), window positions in
       twips. A value the simulator would refuse on loading is named on
       stderr.
</source>
        <translation>dump   シミュレーターが FILE.in4 から読み込む設定を JSON で表示します。設定 1 つに
       キー 1 つで、ファイルの持ち方どおりにまとめます: テキストは Shift-JIS から
       変換し、色は &quot;0x00BBGGRR&quot;、選択肢とリストの位置は 0 から数えた番号（-1 は
       選択なし）、ウィンドウの位置は twip です。シミュレーターが読み込みで拒否する
       値は標準エラー出力に示します。
</translation>
    </message>
    <message>
        <source>write  writes the settings of IN.json as a settings file. Keys left out keep
       the program&apos;s defaults; the output of dump is valid input. OUT.in4
       is replaced only once the new file is complete.
</source>
        <translation>write  IN.json の設定を設定ファイルに書き出します。書かなかったキーはプログラムの
       既定値のままで、dump の出力はそのまま入力にできます。OUT.in4 は新しい
       ファイルを書き終えてから置き換えます。
</translation>
    </message>
    <message>
        <source>sample writes the settings that point the simulator at the samples in
       SAMPLES_DIR: the sample route and its script, the sample chimes on
       every sound, and the barcode ticket plug-in with the preview on. An
       existing OUT.in4 is left alone (exit code 1).
</source>
        <translation>sample SAMPLES_DIR のサンプルを使う設定を書き出します: サンプルの系統とその放送
       スクリプト、すべての音にサンプルのチャイム、プレビューを有効にしたバーコード
       整理券プラグイン。OUT.in4 が既にあればそのままにします（終了コード 1）。
</translation>
    </message>
    <message>
        <source>On an error nothing is written and the exit code is 1; bad arguments
exit with 2. Messages are in Japanese under a Japanese locale
(LANG=ja_JP.UTF-8), in English otherwise.
</source>
        <translation>エラーのときは何も書き出さず終了コード 1、引数が正しくなければ 2 です。メッセージは
日本語のロケール（LANG=ja_JP.UTF-8）では日本語、それ以外では英語です。
</translation>
    </message>
    <message>
        <source>: field %1 is refused on loading (error %2: %3); it keeps its default</source>
        <translation>: 項目 %1 は読み込みで拒否されます（エラー %2: %3）。この項目は既定値のままです</translation>
    </message>
    <message>
        <source>: no such file</source>
        <translation>: ファイルがありません</translation>
    </message>
    <message>
        <source>: cannot read (error %1: %2)</source>
        <translation>: 読めません（エラー %1: %2）</translation>
    </message>
    <message>
        <source>: %1 bytes, shorter than the record; the rest reads as zeros and empty texts</source>
        <translation>: %1 バイトで、レコードより短いファイルです。残りは 0 と空のテキストとして読みます</translation>
    </message>
    <message>
        <source>: cannot open for reading</source>
        <translation>: 読み込み用に開けません</translation>
    </message>
    <message>
        <source>: larger than 16 MB</source>
        <translation>: 16 MB を超えています</translation>
    </message>
    <message>
        <source>: not a JSON object (%1 at offset %2)</source>
        <translation>: JSON のオブジェクトではありません（位置 %2 で %1）</translation>
    </message>
    <message>
        <source>: cannot write (error %1: %2)</source>
        <translation>: 書けません（エラー %1: %2）</translation>
    </message>
    <message>
        <source>: no such folder</source>
        <translation>: フォルダーがありません</translation>
    </message>
    <message>
        <source>: exists; a settings file is never overwritten by the sample</source>
        <translation>: 既にあります。サンプルで設定ファイルを上書きすることはありません</translation>
    </message>
</context>
<context>
    <name>settingsjson</name>
    <message>
        <source>an object</source>
        <translation>オブジェクト</translation>
    </message>
    <message>
        <source>%1: expected %2</source>
        <translation>%1: %2 が必要です</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true か false</translation>
    </message>
    <message>
        <source>an integer -32768..32767</source>
        <translation>-32768～32767 の整数</translation>
    </message>
    <message>
        <source>a 32-bit integer</source>
        <translation>32 ビットの整数</translation>
    </message>
    <message>
        <source>a colour &quot;0x00BBGGRR&quot;</source>
        <translation>&quot;0x00BBGGRR&quot; の形の色</translation>
    </message>
    <message>
        <source>24 objects {shift, zeroMode, fillZero}</source>
        <translation>24 個のオブジェクト {shift, zeroMode, fillZero}</translation>
    </message>
    <message>
        <source>an array of the right length and type</source>
        <translation>正しい長さと型の配列</translation>
    </message>
</context>
</TS>
