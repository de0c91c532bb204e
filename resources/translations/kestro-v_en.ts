<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>QPrintDialog</name>
    <message>
        <source>&amp;Options &gt;&gt;</source>
        <translation>&amp;Options &gt;&gt;</translation>
    </message>
</context>
<context>
    <name>kestro::AlignmentSheet</name>
    <message>
        <source>1. 普通紙に印刷し, ラベル用紙を重ねて光にすかします.</source>
        <translation>1. Print this on plain paper, lay a label sheet over it and hold both against the light.</translation>
    </message>
    <message>
        <source>位置合わせ用紙</source>
        <translation>Alignment Sheet</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>出力：PDF ファイル (プリンタの調整なし)</source>
        <translation>Output: PDF file (no printer calibration)</translation>
    </message>
    <message>
        <source>プリンタ：%1</source>
        <translation>Printer: %1</translation>
    </message>
    <message>
        <source>位置の補正：X %1 mm, Y %2 mm</source>
        <translation>Position correction: X %1 mm, Y %2 mm</translation>
    </message>
    <message>
        <source>位置の補正：この用紙には使いません</source>
        <translation>Position correction: not used on this stock</translation>
    </message>
    <message>
        <source>プリンタの調整：ずれ X %1 mm, Y %2 mm / 倍率 X %3 %, Y %4 %</source>
        <translation>Printer calibration: offset X %1 mm, Y %2 mm / scale X %3 %, Y %4 %</translation>
    </message>
    <message>
        <source>赤い十字と丸は, 各ラベルの文字の基準の位置です.</source>
        <translation>The red crosses with rings mark where each label&apos;s text starts.</translation>
    </message>
    <message>
        <source>印刷できない余白 (点線の外)：左 %1 mm, 上 %2 mm, 右 %3 mm, 下 %4 mm</source>
        <translation>Unprintable border (outside the dotted line): left %1 mm, top %2 mm, right %3 mm, bottom %4 mm</translation>
    </message>
    <message>
        <source>2. 左上と右下のラベルで, 目盛りの 0 の長い線が指すラベルの端が目盛りのどこにあるかを読みます. 目盛りは 0.5 mm ごと, 数字は mm で, 右と下が +, 左と上が - です. 0.1 mm の桁は, 副尺の線が主尺の線とそろう所が副尺の 0 から何本目かで読みます.</source>
        <translation>2. On the top-left and the bottom-right label, read where the label edge that the long 0 line of each scale points at falls on the scale. Ticks are every 0.5 mm, the numbers are mm, right and down are +, left and up are -. Read the tenths from the vernier: the count from the vernier&apos;s 0 of its line that meets a line of the main scale.</translation>
    </message>
    <message>
        <source>3. この用紙だけのずれは, 読んだ値を mm 単位に丸めて [その他]→[位置の補正] に加えます (この用紙のラベルファイルごとに保存されます). どの用紙でも同じずれは, 0.1 mm 単位で [印刷]→[プリンタの調整] の「ずれ」に加えます (このプリンタで印刷するすべての用紙に効きます).</source>
        <translation>3. An offset of this stock only: round what you read to whole mm and add it to [Other]→[Position correction] (kept in each label file of this stock). An offset every stock shows: add it in 0.1 mm to the offset of [Print]→[Printer calibration] (applies to every sheet printed on this printer).</translation>
    </message>
    <message>
        <source>3. この用紙に位置の補正は効きません. 読んだ値を 0.1 mm 単位で [印刷]→[プリンタの調整] の「ずれ」に加えます (このプリンタで印刷するすべての用紙に効きます).</source>
        <translation>3. The position correction does not apply to this stock. Add what you read in 0.1 mm to the offset of [Print]→[Printer calibration] (applies to every sheet printed on this printer).</translation>
    </message>
    <message>
        <source>4. (右下の値 - 左上の値) ÷ 距離 × 100 を「倍率」の % に加えます. 距離は二つの目盛りの 0 の線の間で, 横 %1 mm, 縦 %2 mm です.</source>
        <translation>4. Add (bottom-right value - top-left value) ÷ distance × 100 to the scale in %. The distances between the 0 lines of the scales are %1 mm across and %2 mm down.</translation>
    </message>
</context>
<context>
    <name>kestro::AtomicSave</name>
    <message>
        <source>読み取り専用のファイルには保存できません.</source>
        <translation>A read-only file cannot be saved over.</translation>
    </message>
    <message>
        <source>このフォルダには書き込めません (%1).</source>
        <translation>This folder cannot be written to (%1).</translation>
    </message>
</context>
<context>
    <name>kestro::CommandLine</name>
    <message>
        <source>この説明を表示します.</source>
        <translation>Displays this help.</translation>
    </message>
    <message>
        <source>ウィンドウを開かずに FILE のラベル用紙を PDF ファイル OUT.pdf に出力します.</source>
        <translation>Writes the label sheet of FILE to the PDF file OUT.pdf without opening a window.</translation>
    </message>
    <message>
        <source>ウィンドウを開かずに FILE のラベル用紙を通常使うプリンタで印刷します.</source>
        <translation>Prints the label sheet of FILE on the default printer without opening a window.</translation>
    </message>
    <message>
        <source>--print と --export-pdf の部数 (1 から %1, 一部が一ページ).</source>
        <translation>The number of copies for --print and --export-pdf (1 to %1, one page per copy).</translation>
    </message>
    <message>
        <source>ラベル用紙 STOCK (FILE の位置に指定) の位置合わせ用紙を PDF ファイル OUT.pdf に出力します.</source>
        <translation>Writes the alignment sheet of the label stock STOCK (given in place of FILE) to the PDF file OUT.pdf.</translation>
    </message>
    <message>
        <source>開けるラベルファイルは一つだけです.</source>
        <translation>Only one label file can be opened.</translation>
    </message>
    <message>
        <source>--export-pdf, --print, --print-alignment, --export-alignment は一つだけ指定できます.</source>
        <translation>Only one of --export-pdf, --print, --print-alignment and --export-alignment can be given.</translation>
    </message>
    <message>
        <source>位置合わせ用紙には --labels と --copies を指定できません.</source>
        <translation>--labels and --copies cannot be given for an alignment sheet.</translation>
    </message>
    <message>
        <source>--print-alignment にはファイルを指定できません.</source>
        <translation>--print-alignment takes no file.</translation>
    </message>
    <message>
        <source>位置合わせ用紙のラベル用紙 STOCK を指定してください.</source>
        <translation>Give the label stock STOCK of the alignment sheet.</translation>
    </message>
    <message>
        <source>--labels と --copies は --print か --export-pdf と一緒に指定します.</source>
        <translation>--labels and --copies are given together with --print or --export-pdf.</translation>
    </message>
    <message>
        <source>出力するラベルファイル FILE を指定してください.</source>
        <translation>Give the label file FILE to output.</translation>
    </message>
    <message>
        <source>--labels にラベルの位置を指定してください.</source>
        <translation>Give the label positions to --labels.</translation>
    </message>
    <message>
        <source>部数 &quot;%1&quot; が正しくありません. 1 から %2 までの数を指定してください.</source>
        <translation>The number of copies &quot;%1&quot; is not valid. Give a number from 1 to %2.</translation>
    </message>
    <message>
        <source>%1 - フロッピーディスクと MO のラベルを印刷します</source>
        <translation>%1 - prints labels for floppy disks and MO disks</translation>
    </message>
    <message>
        <source>
終了コード:
  0  正常に終わりました.
  1  読み書きか出力に失敗しました (理由は標準エラー出力に).
  2  指定に誤りがあります.
  3  ラベルファイルが壊れていたので、読めた値で出力しました (どの行かは標準エラー出力に).
</source>
        <translation>
Exit status:
  0  Success.
  1  Reading, writing or output failed (the reason on standard error).
  2  The command line is wrong.
  3  The label file was damaged; what could be read was output (which line on standard error).
</translation>
    </message>
    <message>
        <source>引数 &quot;%1&quot; は UTF-8 ではありません. この名前のファイルは読むことも書くこともできないので、UTF-8 の名前に変えてください.</source>
        <translation>The argument &quot;%1&quot; is not UTF-8. A file of this name can be neither read nor written; rename it to a UTF-8 name.</translation>
    </message>
    <message>
        <source>%1%2 は一度だけ指定できます.</source>
        <translation>%1%2 can be given only once.</translation>
    </message>
    <message>
        <source>ラベルのテンプレートのファイル TEMPLATES (*-templates.xml) の四角いラベルの用紙をユーザー定義の用紙に取り込みます.</source>
        <translation>Takes the rectangular label stocks of the template file TEMPLATES (*-templates.xml) into the user&apos;s own stocks.</translation>
    </message>
    <message>
        <source>--import-stocks は他のオプションやファイルと一緒に指定できません.</source>
        <translation>--import-stocks cannot be given with other options or a file.</translation>
    </message>
    <message>
        <source>バージョン情報を表示します.</source>
        <translation>Displays version information.</translation>
    </message>
    <message>
        <source>ラベル用紙 STOCK の位置合わせ用紙を通常使うプリンタで印刷します (STOCK は名前, 番号か製品番号).</source>
        <translation>Prints the alignment sheet of the label stock STOCK on the default printer (STOCK is a name, a number or a product number).</translation>
    </message>
    <message>
        <source>--print と --export-pdf で、CSV ファイル DATA.csv の一行を一枚のラベルに、FILE のラベル用紙を必要なだけ続けて出力します.</source>
        <translation>With --print and --export-pdf, puts each row of the CSV file DATA.csv on one label, over as many sheets of FILE as it takes.</translation>
    </message>
    <message>
        <source>--csv の文字コード (utf-8 か cp932). 省略すると自動で判定します.</source>
        <translation>The encoding of --csv (utf-8 or cp932). Detected when left out.</translation>
    </message>
    <message>
        <source>--print と --print-alignment で使うプリンタ NAME. 省略すると通常使うプリンタ.</source>
        <translation>The printer NAME for --print and --print-alignment. The default printer when left out.</translation>
    </message>
    <message>
        <source>ラベル用紙の一覧 (番号, 名前, 製品番号, ラベルの数, 用紙の大きさ) を表示します. STOCK には名前, 番号, 製品番号を指定できます.</source>
        <translation>Lists the label stocks (number, name, product number, labels, paper size). STOCK takes a name, a number or a product number.</translation>
    </message>
    <message>
        <source>開くラベルファイル.</source>
        <translation>The label file to open.</translation>
    </message>
    <message>
        <source>--printer は --print か --print-alignment と一緒に指定します.</source>
        <translation>--printer is given together with --print or --print-alignment.</translation>
    </message>
    <message>
        <source>--printer にプリンタの名前を指定してください.</source>
        <translation>Give the name of a printer to --printer.</translation>
    </message>
    <message>
        <source>開始位置 &quot;%1&quot; が正しくありません. 1 から数えた位置を指定してください.</source>
        <translation>The starting position &quot;%1&quot; is not valid. Give a position counted from 1.</translation>
    </message>
    <message>
        <source>文字コード &quot;%1&quot; は使えません. utf-8 か cp932 を指定してください.</source>
        <translation>The encoding &quot;%1&quot; cannot be used. Give utf-8 or cp932.</translation>
    </message>
    <message>
        <source>--labels next と --start next は --print と一緒に指定します.</source>
        <translation>--labels next and --start next go with --print.</translation>
    </message>
    <message>
        <source>--csv の一行目を置く一枚目のラベルの位置 (1 から). next で、前回の印刷で使用済みの位置のあと (--print だけ). 省略すると 1.</source>
        <translation>The position on the first sheet of the first --csv row (from 1). next goes on after the positions the last print used on the stock&apos;s sheet (--print only). 1 when left out.</translation>
    </message>
    <message>
        <source>--print と --export-pdf で出力するラベルの位置 (1 から数えて 1-4,7,12 のように). next で、前回の印刷で使用済みの位置を除いて印刷します (--print だけ). 省略するとすべての位置.</source>
        <translation>The label positions that --print and --export-pdf output, counted from 1, such as 1-4,7,12. next prints all but the positions the last print used on the stock&apos;s sheet (--print only). All positions when left out.</translation>
    </message>
    <message>
        <source>--csv の「&quot;」で囲んだ値の中の「,」を置き換える文字 (， か 、). 省略すると、そのような値のある CSV ファイルは出力しません.</source>
        <translation>The character (， or 、) that replaces a &quot;,&quot; inside a quoted value of --csv. Without it, a CSV file with such a value is not put out.</translation>
    </message>
    <message>
        <source>--%1 は --csv と一緒にだけ指定できます.</source>
        <translation>--%1 can be given only with --csv.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; では「,」を置き換えられません. ， か 、 を指定してください.</source>
        <translation>&quot;%1&quot; cannot replace a &quot;,&quot;. Give ， or 、.</translation>
    </message>
    <message>
        <source>--print と --export-pdf で、フォルダ DIR のディスクイメージ一つを一枚のラベルに、FILE のラベル用紙を必要なだけ続けて出力します (読めないイメージは理由を示して飛ばします).</source>
        <translation>With --print and --export-pdf, puts each disk image of the folder DIR on one label, over as many sheets of FILE as it takes (images that cannot be read are skipped, with the reason).</translation>
    </message>
    <message>
        <source>--csv と --from-images は一緒に指定できません.</source>
        <translation>--csv and --from-images cannot be given together.</translation>
    </message>
    <message>
        <source>位置合わせ用紙には %1 を指定できません.</source>
        <translation>%1 cannot be given for an alignment sheet.</translation>
    </message>
    <message>
        <source>%1 は --print か --export-pdf と一緒に指定します.</source>
        <translation>%1 is given together with --print or --export-pdf.</translation>
    </message>
    <message>
        <source>%1 には --labels と --copies を指定できません. 一枚目の開始位置は --start で指定します.</source>
        <translation>--labels and --copies cannot be given with %1. Give the starting position on the first sheet with --start.</translation>
    </message>
</context>
<context>
    <name>kestro::CopyDialog</name>
    <message>
        <source>複写先の指定</source>
        <translation>Copy To</translation>
    </message>
    <message>
        <source>他のすべての項目に複写する</source>
        <translation>Copy to all other items</translation>
    </message>
    <message>
        <source>指定した項目に複写する</source>
        <translation>Copy to the item chosen</translation>
    </message>
    <message>
        <source>他のすべてのラベルに複写する</source>
        <translation>Copy to all other labels</translation>
    </message>
    <message>
        <source>指定したラベルに複写する</source>
        <translation>Copy to the label chosen</translation>
    </message>
    <message>
        <source>項目 %1 に入力されている設定情報を、すべての項目に複写します、よろしいですか？</source>
        <translation>Copy the settings of item %1 to all items?</translation>
    </message>
    <message>
        <source>項目 %1 に入力されている設定情報を、項目 %2 に複写します、よろしいですか？</source>
        <translation>Copy the settings of item %1 to item %2?</translation>
    </message>
    <message>
        <source>項目 %1 に入力されている設定情報を、すべてのラベルに複写します、よろしいですか？</source>
        <translation>Copy the settings of item %1 to all labels?</translation>
    </message>
    <message>
        <source>項目 %1 に入力されている設定情報を、ラベル %2 に複写します、よろしいですか？</source>
        <translation>Copy the settings of item %1 to label %2?</translation>
    </message>
    <message>
        <source>番目の項目に複写する</source>
        <translation>is the item to copy to</translation>
    </message>
    <message>
        <source>番目のラベルに複写する</source>
        <translation>is the label to copy to</translation>
    </message>
    <message>
        <source>実行</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>kestro::CsvImport</name>
    <message>
        <source>%1 行目 %2 列目の「&quot;」が閉じられていません.</source>
        <translation>The quotation mark (&quot;) in line %1, column %2 is not closed.</translation>
    </message>
    <message>
        <source>%1 行目 %2 列目の閉じた「&quot;」の後に、「,」でも改行でもない文字があります.</source>
        <translation>In line %1, column %2 the closing quotation mark (&quot;) is followed by a character that is neither a comma nor a line break.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます. 読み込めるのは %1 MB までです.</source>
        <translation>The file is too large. Files of up to %1 MB can be read.</translation>
    </message>
    <message>
        <source>ファイルに読み込むデータがありません.</source>
        <translation>The file has no data to read.</translation>
    </message>
    <message>
        <source>開始位置 %1 はラベル用紙にありません (1 から %2 まで).</source>
        <translation>The starting position %1 is not on the label sheet (1 to %2).</translation>
    </message>
    <message>
        <source>%1 行目 %2 列目に、ラベルファイルに保存できない文字「%3」があります.</source>
        <translation>Line %1, column %2 holds the character &quot;%3&quot;, which a label file cannot store.</translation>
    </message>
    <message>
        <source>%1 行目の %2 列目から後は読み込みません (項目は %3 まで).</source>
        <translation>Line %1 is not read from column %2 on (a label has %3 items).</translation>
    </message>
    <message>
        <source>%1 行目 %2 列目は %3 文字を超えるため、後を切り捨てます.</source>
        <translation>Line %1, column %2 is longer than %3 characters; the rest is cut off.</translation>
    </message>
    <message>
        <source>%1 行目 %2 列目に、%3 として読めない文字があります. 文字コードを確かめてください.</source>
        <translation>Line %1, column %2 holds characters that cannot be read as %3. Check the encoding.</translation>
    </message>
    <message>
        <source>改行</source>
        <translation>line break</translation>
    </message>
    <message>
        <source>%1 行目 %2 列目の「,」を「%3」に置き換えます.</source>
        <translation>The &quot;,&quot; in line %1, column %2 is replaced with &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>%1 行目から後の %2 行は、ラベル用紙に入りきらないため読み込みません. すべての行は「印刷」の「CSVファイルから印刷」で、用紙を続けて印刷できます.</source>
        <translation>The %2 lines from line %1 on are not read, as they do not fit on the label sheet. [Print] → [Print from CSV File] prints every line on as many sheets as they need.</translation>
    </message>
</context>
<context>
    <name>kestro::CsvMergeCommand</name>
    <message>
        <source>ラベル用紙 %1 枚を印刷しています...</source>
        <translation>Printing %1 label sheets...</translation>
    </message>
    <message>
        <source>ラベル用紙 %1 枚を PDF ファイルに出力しています...</source>
        <translation>Writing %1 label sheets to the PDF file...</translation>
    </message>
    <message>
        <source>ディスクイメージのフォルダを選ぶ</source>
        <translation>Choose a Folder of Disk Images</translation>
    </message>
</context>
<context>
    <name>kestro::DialogButtons</name>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>kestro::DiskContainer</name>
    <message>
        <source>%1 は %2 のイメージとして読めません: %3.</source>
        <translation>%1 cannot be read as a %2 image: %3.</translation>
    </message>
    <message>
        <source>トラック表が途中で切れています (%1 バイトのうち %2 バイト)</source>
        <translation>the track table is cut short (%2 of %1 bytes)</translation>
    </message>
    <message>
        <source>見出しが途中で切れています (%1 バイトのうち %2 バイト)</source>
        <translation>the header is cut short (%2 of %1 bytes)</translation>
    </message>
    <message>
        <source>見出しの大きさ %1 がファイルの大きさ %2 を超えています</source>
        <translation>the header size %1 is beyond the file size %2</translation>
    </message>
    <message>
        <source>セクタの大きさ N = %1 (C %2, H %3, R %4)</source>
        <translation>the sector size N = %1 (C %2, H %3, R %4)</translation>
    </message>
    <message>
        <source>セクタのバイト数 %1</source>
        <translation>bytes per sector %1</translation>
    </message>
    <message>
        <source>ディスク %1 の大きさ %2 (ファイルの残りは %3 バイト)</source>
        <translation>the size %2 of disk %1 (%3 bytes are left in the file)</translation>
    </message>
    <message>
        <source>トラック %1 の位置 %2 (ディスクの大きさ %3)</source>
        <translation>the offset %2 of track %1 (the disk size is %3)</translation>
    </message>
    <message>
        <source>トラック %1 のデータがファイルの終わりを越えています</source>
        <translation>the data of track %1 runs past the end of the file</translation>
    </message>
    <message>
        <source>ジオメトリ (%1 バイト × %2 セクタ × %3 面 × %4 シリンダ, データ %5 バイト)</source>
        <translation>the geometry (%1 bytes × %2 sectors × %3 heads × %4 cylinders, %5 bytes of data)</translation>
    </message>
    <message>
        <source>メディアの種類 0x%1</source>
        <translation>the media type 0x%1</translation>
    </message>
    <message>
        <source>面の数 %1</source>
        <translation>the number of heads %1</translation>
    </message>
    <message>
        <source>トラック %1 のセクタ数 %2</source>
        <translation>the sector count %2 of track %1</translation>
    </message>
    <message>
        <source>ディスク %1 はありません (このファイルのディスクは %2 枚)</source>
        <translation>there is no disk %1 (this file holds %2 disks)</translation>
    </message>
    <message>
        <source>ファイルの大きさ %1 (DIP は %2 バイト)</source>
        <translation>the file size %1 (a DIP file has %2 bytes)</translation>
    </message>
    <message>
        <source>ファイルの大きさ %1 (この形式のフロッピーディスクは %2 バイトまで)</source>
        <translation>the file size %1 (a floppy disk of this format has up to %2 bytes)</translation>
    </message>
    <message>
        <source>%1 は %2 のイメージで、セクタではなく磁気の記録のままです. ラベルにするには、先にセクタのイメージに変換してください (例: %3).</source>
        <translation>%1 is a %2 image: it holds the magnetic recording, not sectors. To make a label from it, first convert it to a sector image (for example: %3).</translation>
    </message>
</context>
<context>
    <name>kestro::DiskLabel</name>
    <message>
        <source>項目 %1 に、ラベルファイルに保存できない文字「%2」があります.</source>
        <translation>Item %1 holds the character &quot;%2&quot;, which a label file cannot store.</translation>
    </message>
    <message>
        <source>項目 %1 に、CP932 として読めない文字があります.</source>
        <translation>Item %1 holds characters that cannot be read as CP932.</translation>
    </message>
    <message>
        <source>項目 %1 は %2 文字を超えるため、後を切り捨てます.</source>
        <translation>Item %1 is longer than %2 characters; the rest is cut off.</translation>
    </message>
    <message>
        <source>名前 %1 個のうち、後の %2 個 (%3 から) は項目に入りきらないため載せません.</source>
        <translation>Of %1 names, the last %2 (from %3 on) are left out, as they do not fit in the items.</translation>
    </message>
    <message>
        <source>ボリュームラベル / 日付と容量 / 名前</source>
        <translation>Volume label / date and size / names</translation>
    </message>
    <message>
        <source>ボリュームラベル / 名前</source>
        <translation>Volume label / names</translation>
    </message>
    <message>
        <source>名前だけ</source>
        <translation>Names only</translation>
    </message>
    <message>
        <source>ボリュームラベル / 日付 / 容量 (項目 4 から後はそのまま)</source>
        <translation>Volume label / date / size (items 4 and after kept)</translation>
    </message>
    <message>
        <source>書込禁止</source>
        <translation>write-protected</translation>
    </message>
    <message>
        <source>ボリュームラベル / 日付と容量 / イメージと CRC32 / 読めないセクタ / 名前</source>
        <translation>Volume label / date and size / image and CRC32 / unreadable sectors / names</translation>
    </message>
    <message>
        <source>読めないセクタ %1 個</source>
        <translation>%1 unreadable sectors</translation>
    </message>
</context>
<context>
    <name>kestro::DiskRead</name>
    <message>
        <source>ディスクイメージを読むプログラム %1 が見つかりません. mtools をインストールしてください (Debian では apt-get install mtools).</source>
        <translation>The program %1 that reads disk images is not found. Install mtools (on Debian: apt-get install mtools).</translation>
    </message>
    <message>
        <source>ディスクイメージを読むプログラム %1 を起動できません: %2</source>
        <translation>The program %1 that reads disk images cannot be started: %2</translation>
    </message>
    <message>
        <source>ディスクイメージの読み込みが %1 秒で終わらないため、中止しました.</source>
        <translation>Reading the disk image did not finish within %1 seconds and was stopped.</translation>
    </message>
    <message>
        <source>ディスクイメージの読み込みで出力が多すぎるため、中止しました.</source>
        <translation>Reading the disk image gave too much output and was stopped.</translation>
    </message>
    <message>
        <source>%1 は FAT のディスクイメージではありません.</source>
        <translation>%1 is not a FAT disk image.</translation>
    </message>
    <message>
        <source>%1 のブートセクタが壊れています (%2).</source>
        <translation>The boot sector of %1 is damaged (%2).</translation>
    </message>
    <message>
        <source>%1 を読み込めませんでした: %2</source>
        <translation>%1 could not be read: %2</translation>
    </message>
    <message>
        <source>イメージがボリュームの途中で切れています (%1 バイトのうち %2 バイトしかありません)</source>
        <translation>the image ends inside the volume (only %2 of %1 bytes are there)</translation>
    </message>
    <message>
        <source>%1 は %2 GB を超えるため、フロッピーディスクや MO のイメージではありません.</source>
        <translation>%1 is larger than %2 GB, so it is not the image of a floppy disk or MO disk.</translation>
    </message>
    <message>
        <source>%1 のボリュームが見つかりません. 取り出されたか、マウントが外れました.</source>
        <translation>The volume %1 is not found. It was ejected or unmounted.</translation>
    </message>
    <message>
        <source>読み込みのプログラムが終了コード %1 で終わりました</source>
        <translation>the reading program ended with exit code %1</translation>
    </message>
    <message>
        <source>読み込みのプログラムが異常終了しました</source>
        <translation>the reading program crashed</translation>
    </message>
    <message>
        <source>セクタのバイト数 %1</source>
        <translation>bytes per sector %1</translation>
    </message>
    <message>
        <source>クラスタのセクタ数 %1</source>
        <translation>sectors per cluster %1</translation>
    </message>
    <message>
        <source>予約セクタ数 %1</source>
        <translation>reserved sectors %1</translation>
    </message>
    <message>
        <source>FAT の数 %1</source>
        <translation>number of FATs %1</translation>
    </message>
    <message>
        <source>FAT のセクタ数 %1</source>
        <translation>sectors per FAT %1</translation>
    </message>
    <message>
        <source>総セクタ数 %1</source>
        <translation>total sectors %1</translation>
    </message>
    <message>
        <source>メディア記述子 %1</source>
        <translation>media descriptor %1</translation>
    </message>
    <message>
        <source>イメージファイルが選ばれていません.</source>
        <translation>No image file is chosen.</translation>
    </message>
    <message>
        <source>ディスクの読み込みを中止しました.</source>
        <translation>Reading the disk was cancelled.</translation>
    </message>
    <message>
        <source>名前「%1」には制御文字があるため、載せません.</source>
        <translation>The name &quot;%1&quot; holds control characters and is left out.</translation>
    </message>
    <message>
        <source>ボリュームラベル「%1」には制御文字があるため、載せません.</source>
        <translation>The volume label &quot;%1&quot; holds control characters and is left out.</translation>
    </message>
    <message>
        <source>FAT を読めません</source>
        <translation>the FAT cannot be read</translation>
    </message>
    <message>
        <source>%1 には FAT の区画がありません (区画の種類: %2).</source>
        <translation>%1 has no FAT partition (partition types: %2).</translation>
    </message>
    <message>
        <source>区画 %1 (%2, 種類 %3)</source>
        <translation>Partition %1 (%2, type %3)</translation>
    </message>
    <message>
        <source>%1 は %2 のイメージですが、中のディスク (%3) は FAT ではありません (N88-BASIC などのディスクは読み込めません).</source>
        <translation>%1 is a %2 image, but the disk in it (%3) is not FAT (disks such as those of N88-BASIC cannot be read).</translation>
    </message>
</context>
<context>
    <name>kestro::EditDialogs</name>
    <message>
        <source>１２３４５６７８９</source>
        <translation>123456789</translation>
    </message>
    <message>
        <source>項目%1</source>
        <translation>Item %1</translation>
    </message>
    <message>
        <source>№%1</source>
        <translation>No.%1</translation>
    </message>
    <message>
        <source>%1枚目のラベルの編集を行ないます.</source>
        <translation>Edits label %1.</translation>
    </message>
    <message>
        <source>はみ出し</source>
        <translation>overflow</translation>
    </message>
    <message>
        <source>ラベルの右端をはみ出しています</source>
        <translation>Runs past the right edge of the label</translation>
    </message>
    <message>
        <source>No.%1</source>
        <translation>No.%1</translation>
    </message>
    <message>
        <source>ラベル</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>項目の一覧</source>
        <translation>Item list</translation>
    </message>
</context>
<context>
    <name>kestro::FileCommands</name>
    <message>
        <source>データが変更されています、保存しますか？</source>
        <translation>The data has changed. Save it?</translation>
    </message>
    <message>
        <source>ラベルファイルを開く</source>
        <translation>Open Label File</translation>
    </message>
    <message>
        <source>ラベルファイルの保存</source>
        <translation>Save Label File</translation>
    </message>
</context>
<context>
    <name>kestro::FileMessage</name>
    <message>
        <source>通常のファイルではありません (FIFO やデバイスなど).</source>
        <translation>This is not a regular file (a FIFO, a device or the like).</translation>
    </message>
</context>
<context>
    <name>kestro::Headless</name>
    <message>
        <source>ほかに %1 件あります.</source>
        <translation>%1 more.</translation>
    </message>
    <message>
        <source>プリンタ &quot;%1&quot; はありません. 使えるプリンタはありません.</source>
        <translation>There is no printer &quot;%1&quot;. No printers are available.</translation>
    </message>
    <message>
        <source>プリンタ &quot;%1&quot; はありません. 使えるプリンタ: %2</source>
        <translation>There is no printer &quot;%1&quot;. Available printers: %2</translation>
    </message>
    <message>
        <source>ラベル用紙「%1」は組み込みの用紙にもユーザー定義の用紙にもないため, 出力できません.</source>
        <translation>The label stock &quot;%1&quot; is neither a built-in stock nor one of the user stocks, so it cannot be put out.</translation>
    </message>
</context>
<context>
    <name>kestro::ImageFolder</name>
    <message>
        <source>%1 にはディスクイメージがありません.</source>
        <translation>%1 holds no disk image.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>プレイリストのファイルがフォルダの外にあります</source>
        <translation>the playlist&apos;s file lies outside the folder</translation>
    </message>
</context>
<context>
    <name>kestro::JobProgress</name>
    <message>
        <source>%v / %m ページ</source>
        <translation>page %v of %m</translation>
    </message>
</context>
<context>
    <name>kestro::LabelDocument</name>
    <message>
        <source>無題 - %1</source>
        <translation>Untitled - %1</translation>
    </message>
    <message>
        <source>(更新)</source>
        <translation> (Modified)</translation>
    </message>
</context>
<context>
    <name>kestro::LabelFile</name>
    <message>
        <source>選択したファイルを読むことができません.

古いバージョンのファイルか、または %1 のファイルではありません.</source>
        <translation>The selected file cannot be read.

It is a file of an old version or not a file of %1.</translation>
    </message>
    <message>
        <source>このファイルは完全ではありません. 最初に壊れている行は %1 行目です.

読めなかった値は、それまで表示していたシートの値のままです.</source>
        <translation>This file is not complete. The first damaged line is line %1.

The values that could not be read keep those of the sheet shown before.</translation>
    </message>
    <message>
        <source>ラベル %1 の項目 %2 に、ラベルファイルに保存できない文字「%3」があります.</source>
        <translation>Item %2 of label %1 holds the character &quot;%3&quot;, which a label file cannot store.</translation>
    </message>
    <message>
        <source>ラベル %1 の項目 %2 のフォント名に、ラベルファイルに保存できない文字「%3」があります.</source>
        <translation>The font name of item %2 of label %1 holds the character &quot;%3&quot;, which a label file cannot store.</translation>
    </message>
    <message>
        <source>ラベル用紙の名前に、ラベルファイルに保存できない文字「%1」があります.</source>
        <translation>The name of the label stock holds the character &quot;%1&quot;, which a label file cannot store.</translation>
    </message>
    <message>
        <source>

ファイルは保存されていません.</source>
        <translation>

The file has not been saved.</translation>
    </message>
</context>
<context>
    <name>kestro::Licence</name>
    <message>
        <source>ライセンス: GNU 一般公衆利用許諾書 第 3 版以降 (GPL-3.0-or-later)</source>
        <translation>Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later)</translation>
    </message>
</context>
<context>
    <name>kestro::PaperChoice</name>
    <message>
        <source>このプリンタにはラベル用紙の大きさ (%1) の用紙がないため、%2 の用紙として印刷します. ラベル用紙を %3 の用紙としてセットしてください.</source>
        <translation>This printer has no paper of the label sheet&apos;s size (%1), so the sheet is printed as %2 paper. Load the label sheet as %3 paper.</translation>
    </message>
    <message>
        <source>ラベル用紙 (%1) は用紙 %2 に収まりません. はみ出したラベルは印刷されません.</source>
        <translation>The label sheet (%1) does not fit on the paper %2. The labels beyond its edge are not printed.</translation>
    </message>
    <message>
        <source>%1 × %2 mm</source>
        <translation>%1 × %2 mm</translation>
    </message>
</context>
<context>
    <name>kestro::PdfExport</name>
    <message>
        <source>PDFファイルに出力</source>
        <translation>Export as PDF</translation>
    </message>
    <message>
        <source>項目の開始位置が用紙から離れすぎているため、PDF ファイルに出力できません.</source>
        <translation>The start of an item lies too far off the paper, so the sheet cannot be written as a PDF file.</translation>
    </message>
    <message>
        <source>ラベルファイルそのものです. PDF ファイルには別の名前を指定してください.</source>
        <translation>This is the label file itself. Give the PDF file another name.</translation>
    </message>
    <message>
        <source>PDFファイル (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>CSV ファイルそのものです. PDF ファイルには別の名前を指定してください.</source>
        <translation>This is the CSV file itself. Give the PDF file another name.</translation>
    </message>
</context>
<context>
    <name>kestro::PrintCommands</name>
    <message>
        <source>PDFファイルに出力しました: %1</source>
        <translation>Exported as PDF: %1</translation>
    </message>
</context>
<context>
    <name>kestro::PrintJob</name>
    <message>
        <source>ラベルの位置の指定 &quot;%1&quot; が正しくありません. 1 から %2 までの番号を 1-4,7 のように指定してください.</source>
        <translation>The label positions &quot;%1&quot; are not valid. Give numbers from 1 to %2, such as 1-4,7.</translation>
    </message>
    <message>
        <source>印刷を開始します、よろしいですか？</source>
        <translation>Start printing?</translation>
    </message>
    <message>
        <source>プリンタに問題があります.</source>
        <translation>There is a problem with the printer.</translation>
    </message>
    <message>
        <source>このラベル用紙は出力できません.</source>
        <translation>This label stock cannot be output.</translation>
    </message>
    <message>
        <source>プリンタが停止しているため、印刷は順番待ちになっています. プリンタが再開されると印刷されます.</source>
        <translation>The printer is stopped, so the job is waiting in its queue. It is printed when the printer is resumed.</translation>
    </message>
</context>
<context>
    <name>kestro::PrinterSetup</name>
    <message>
        <source>プリンタの設定</source>
        <translation>Printer Setup</translation>
    </message>
</context>
<context>
    <name>kestro::QtChooserService</name>
    <message>
        <source>フォントの指定</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>色の設定</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>フォント名(&amp;F):</source>
        <translation>&amp;Font:</translation>
    </message>
    <message>
        <source>スタイル(&amp;Y):</source>
        <translation>St&amp;yle:</translation>
    </message>
    <message>
        <source>サイズ(&amp;S):</source>
        <translation>&amp;Size:</translation>
    </message>
</context>
<context>
    <name>kestro::QtHelpViewer</name>
    <message>
        <source>%1 ヘルプ</source>
        <translation>%1 Help</translation>
    </message>
    <message>
        <source>目次</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>キーワード</source>
        <translation>Keywords</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>進む</source>
        <translation>Forward</translation>
    </message>
</context>
<context>
    <name>kestro::QtMessageBoxService</name>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>kestro::SheetPrinter</name>
    <message>
        <source>印刷しています...</source>
        <translation>Printing...</translation>
    </message>
    <message>
        <source>位置合わせ用紙を普通紙に印刷します.
ラベル用紙ではなく普通紙をセットしてください. よろしいですか？</source>
        <translation>The alignment sheet is printed on plain paper.
Load plain paper, not a label sheet. Go ahead?</translation>
    </message>
    <message>
        <source>次のラベルは、プリンタの印刷できない余白 (左 %1, 上 %2, 右 %3, 下 %4 mm) にかかるため、その部分が印刷されません:</source>
        <translation>These labels reach into the printer&apos;s unprintable border (left %1, top %2, right %3, bottom %4 mm), and those parts are not printed:</translation>
    </message>
    <message>
        <source>ほかに %1 枚のラベル</source>
        <translation>%1 more labels</translation>
    </message>
    <message>
        <source>左に %1 mm</source>
        <translation>%1 mm on the left</translation>
    </message>
    <message>
        <source>上に %1 mm</source>
        <translation>%1 mm at the top</translation>
    </message>
    <message>
        <source>右に %1 mm</source>
        <translation>%1 mm on the right</translation>
    </message>
    <message>
        <source>下に %1 mm</source>
        <translation>%1 mm at the bottom</translation>
    </message>
    <message>
        <source>ラベル %1: %2</source>
        <translation>Label %1: %2</translation>
    </message>
    <message>
        <source>印刷を依頼しました: %1 (%2 ページ)</source>
        <translation>Sent to the printer: %1 (%2 pages)</translation>
    </message>
</context>
<context>
    <name>kestro::SheetView</name>
    <message>
        <source>縦スクロール</source>
        <translation>Vertical scroll</translation>
    </message>
    <message>
        <source>横スクロール</source>
        <translation>Horizontal scroll</translation>
    </message>
    <message>
        <source>ラベル用紙</source>
        <translation>Label sheet</translation>
    </message>
    <message>
        <source>%1、表示倍率 %2%、No.1: %3</source>
        <translation>%1, zoom %2%, No.1: %3</translation>
    </message>
</context>
<context>
    <name>kestro::SpinButton</name>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Down</translation>
    </message>
</context>
<context>
    <name>kestro::Startup</name>
    <message>
        <source>ウインドウズのフォルダに %1 の古いバージョン(16Bit版)の環境ファイルが見つかりました.

この環境ファイルの情報を引き継ぎますか？</source>
        <translation>The Windows folder holds the settings file of an old version (16-bit) of %1.

Take over the settings of this file?</translation>
    </message>
    <message>
        <source>環境ファイルの情報を引き継ぎました.</source>
        <translation>The settings of the file have been taken over.</translation>
    </message>
    <message>
        <source>環境ファイルの情報を引き継ぐことができませんでした.</source>
        <translation>The settings of the file could not be taken over.</translation>
    </message>
    <message>
        <source>新規に作成しました.</source>
        <translation>New settings have been created.</translation>
    </message>
    <message>
        <source>設定ファイルが壊れていたため、「%1」という名前で残しました.

初めて起動したときの設定で始めます.</source>
        <translation>The settings file was damaged and has been kept as &quot;%1&quot;.

The program starts with the settings of a first start.</translation>
    </message>
    <message>
        <source>設定ファイル「%1」が壊れていて、別の名前で残すこともできませんでした.

初めて起動したときの設定で始めます. 今回の設定は保存されません.</source>
        <translation>The settings file &quot;%1&quot; is damaged and could not be kept under another name either.

The program starts with the settings of a first start. The settings of this session are not saved.</translation>
    </message>
    <message>
        <source>設定ファイルの一部が壊れていたため、元のファイルを「%1」という名前で残しました.

読み取れた設定はそのまま使い、そのほかは初めて起動したときの設定で始めます.</source>
        <translation>Part of the settings file was damaged; the original file has been kept as &quot;%1&quot;.

The settings that could be read are used, the others start as on a first start.</translation>
    </message>
    <message>
        <source>設定ファイル「%1」の一部が壊れていて、別の名前で残すこともできませんでした.

読み取れた設定で始めます. 今回の設定は保存されません.</source>
        <translation>Part of the settings file &quot;%1&quot; is damaged, and it could not be kept under another name either.

The program starts with the settings that could be read. The settings of this session are not saved.</translation>
    </message>
    <message>
        <source>設定ファイル「%1」に書き込めないため、設定を保存できません.

今回変えた設定は次の起動に残りません.</source>
        <translation>The settings file &quot;%1&quot; cannot be written, so the settings cannot be saved.

What is changed in this session is not kept for the next start.</translation>
    </message>
</context>
<context>
    <name>kestro::StockFile</name>
    <message>
        <source>用紙 &quot;%1&quot; は知らない用紙です.</source>
        <translation>The paper &quot;%1&quot; is not known.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; の %2 が数ではありません.</source>
        <translation>The %2 of &quot;%1&quot; is not a number.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; の %2 が yes でも no でもありません.</source>
        <translation>The %2 of &quot;%1&quot; is neither yes nor no.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます.</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>文書型宣言や実体参照は使えません.</source>
        <translation>Document type declarations and entity references are not allowed.</translation>
    </message>
    <message>
        <source>ユーザー定義の用紙のファイルではありません.</source>
        <translation>This is not a file of user stocks.</translation>
    </message>
    <message>
        <source>このバージョンでは読めない形式 (version &quot;%1&quot;) です.</source>
        <translation>This version cannot read the format (version &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>知らない要素 &lt;%1&gt; があります.</source>
        <translation>The file holds an unknown element &lt;%1&gt;.</translation>
    </message>
    <message>
        <source>用紙が %1 より多くあります.</source>
        <translation>The file holds more than %1 stocks.</translation>
    </message>
    <message>
        <source>&lt;stock&gt; の中に何か書かれています.</source>
        <translation>Something is written inside &lt;stock&gt;.</translation>
    </message>
    <message>
        <source>ユーザー定義の用紙のファイル「%1」が壊れているか、このバージョンでは読めない形式です. 別の名前で残すこともできませんでした.</source>
        <translation>The user stocks file &quot;%1&quot; is damaged or in a format this version cannot read. It could not be kept under another name either.</translation>
    </message>
    <message>
        <source>ユーザー定義の用紙のファイルが壊れているか、このバージョンでは読めない形式のため、「%1」という名前で残しました.</source>
        <translation>The user stocks file was damaged or in a format this version cannot read, so it has been kept as &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>組み込みのラベル用紙はそのまま使えます.</source>
        <translation>The built-in label stocks can be used as before.</translation>
    </message>
    <message>
        <source>取り込みました: </source>
        <translation>Imported: </translation>
    </message>
    <message>
        <source>取り込めません: </source>
        <translation>Cannot be imported: </translation>
    </message>
    <message>
        <source>ユーザー定義の用紙は %1 件までです (%2 件あります).</source>
        <translation>User stocks are limited to %1 (there are %2).</translation>
    </message>
    <message>
        <source>ファイルに書けない文字が用紙の名前にあります.</source>
        <translation>A stock name holds a character the file cannot keep.</translation>
    </message>
    <message>
        <source>取り込める用紙がありません.</source>
        <translation>There is no sheet to import.</translation>
    </message>
</context>
<context>
    <name>kestro::StockNames</name>
    <message>
        <source>ラベル用紙 &quot;%1&quot; はありません. 一覧は --list-stocks で表示できます.</source>
        <translation>There is no label stock &quot;%1&quot;. --list-stocks lists them.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; に当たるラベル用紙が %2 種類あります. 番号か製品番号で指定してください:</source>
        <translation>%2 label stocks match &quot;%1&quot;. Give a number or a product number:</translation>
    </message>
</context>
<context>
    <name>kestro::TemplateImport</name>
    <message>
        <source>ラベルが %1 枚より多くあります.</source>
        <translation>It has more than %1 labels.</translation>
    </message>
    <message>
        <source>複数の配置が一つの格子になりません.</source>
        <translation>Its layouts do not make one grid.</translation>
    </message>
    <message>
        <source> × </source>
        <translation> × </translation>
    </message>
    <message>
        <source>ラベルの形がありません.</source>
        <translation>The label has no shape.</translation>
    </message>
    <message>
        <source>ラベルの形が複数あります.</source>
        <translation>The label has more than one shape.</translation>
    </message>
    <message>
        <source>丸いラベルです.</source>
        <translation>It is a round label.</translation>
    </message>
    <message>
        <source>楕円のラベルです.</source>
        <translation>It is an elliptical label.</translation>
    </message>
    <message>
        <source>CD や DVD のラベルです.</source>
        <translation>It is a CD or DVD label.</translation>
    </message>
    <message>
        <source>連続紙のラベルです.</source>
        <translation>It is a continuous label.</translation>
    </message>
    <message>
        <source>自由な形のラベルです.</source>
        <translation>It is a label of free shape.</translation>
    </message>
    <message>
        <source>知らない形 &quot;%1&quot; のラベルです.</source>
        <translation>It is a label of the unknown shape &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>ラベルの幅か高さがありません.</source>
        <translation>The label has no width or height.</translation>
    </message>
    <message>
        <source>ラベルの配置がありません.</source>
        <translation>The label has no layout.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます.</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>文書型宣言や実体参照は使えません.</source>
        <translation>Document type declarations and entity references are not allowed.</translation>
    </message>
    <message>
        <source>要素の入れ子が深すぎます.</source>
        <translation>The elements are nested too deeply.</translation>
    </message>
    <message>
        <source>ラベルのテンプレートのファイルではありません.</source>
        <translation>This is not a file of label templates.</translation>
    </message>
    <message>
        <source>テンプレートが %1 より多くあります.</source>
        <translation>The file holds more than %1 templates.</translation>
    </message>
    <message>
        <source>ラベルの大きさが正しい長さではありません.</source>
        <translation>The size of the label is not a valid length.</translation>
    </message>
    <message>
        <source>配置が多すぎます.</source>
        <translation>It has too many layouts.</translation>
    </message>
    <message>
        <source>配置の数か長さが正しくありません.</source>
        <translation>A number or length of its layout is not valid.</translation>
    </message>
    <message>
        <source>XML として読めません (%1 行目: %2).</source>
        <translation>It cannot be read as XML (line %1: %2).</translation>
    </message>
    <message>
        <source>同じブランドの &quot;%1&quot; が前にありません.</source>
        <translation>No &quot;%1&quot; of the same brand comes before it.</translation>
    </message>
    <message>
        <source>用紙の width か height がありません.</source>
        <translation>The paper has no width or height.</translation>
    </message>
    <message>
        <source>用紙 &quot;%1&quot; の大きさがわかりません (width と height がありません).</source>
        <translation>The size of the paper &quot;%1&quot; is not known (it has no width and height).</translation>
    </message>
    <message>
        <source>ラベルが重なります: %1 (%2 mm) が %3 (%4 mm) より小さくなっています.</source>
        <translation>The labels overlap: %1 (%2 mm) is less than %3 (%4 mm).</translation>
    </message>
    <message>
        <source>用紙 (%1 × %2 mm) に印刷できません. 用紙の辺は %3 mm から %4 mm までです.</source>
        <translation>A paper of %1 × %2 mm cannot be printed. Its sides must be %3 mm to %4 mm.</translation>
    </message>
    <message>
        <source>ラベルが用紙からはみ出します: %1 = %2 mm が用紙の%3 %4 mm を越えています.</source>
        <translation>The labels run off the paper: %1 = %2 mm is beyond the paper %3 of %4 mm.</translation>
    </message>
    <message>
        <source>幅</source>
        <translation>width</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation>height</translation>
    </message>
    <message>
        <source>ユーザー定義の用紙は %1 件までのため, ほかの %2 件は取り込めませんでした.</source>
        <translation>User stocks are limited to %1, so %2 more could not be imported.</translation>
    </message>
    <message>
        <source>ラベルの %1 が 0 です.</source>
        <translation>The label&apos;s %1 is 0.</translation>
    </message>
</context>
<context>
    <name>kestro::UsedSheetNotice</name>
    <message>
        <source>前回の印刷で使用済み: %1</source>
        <translation>Used by the last print: %1</translation>
    </message>
    <message>
        <source>新しいシートを使う(&amp;W)</source>
        <translation>Use a Ne&amp;w Sheet</translation>
    </message>
</context>
<context>
    <name>kestro::UserStock</name>
    <message>
        <source>「%1」: %2</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>名前を入力してください.</source>
        <translation>Enter a name.</translation>
    </message>
    <message>
        <source>名前の前後に空白は使えません. ラベルファイルには空白を除いて保存されます.</source>
        <translation>A name cannot begin or end with a blank; label files store it without.</translation>
    </message>
    <message>
        <source>名前は %1 文字までにしてください.</source>
        <translation>A name can have up to %1 characters.</translation>
    </message>
    <message>
        <source>「%1」はラベルファイルに保存できない文字です.</source>
        <translation>&quot;%1&quot; is a character a label file cannot store.</translation>
    </message>
    <message>
        <source>この名前は組み込みのラベル用紙の名前です.</source>
        <translation>This is the name of a built-in label stock.</translation>
    </message>
    <message>
        <source>この名前のユーザー定義の用紙がすでにあります.</source>
        <translation>A user stock of this name exists already.</translation>
    </message>
    <message>
        <source>10 mm から 500 mm までにしてください.</source>
        <translation>Give 10 mm to 500 mm.</translation>
    </message>
    <message>
        <source>用紙の幅</source>
        <translation>Paper width</translation>
    </message>
    <message>
        <source>用紙の高さ</source>
        <translation>Paper height</translation>
    </message>
    <message>
        <source>0 より大きくしてください.</source>
        <translation>Give more than 0.</translation>
    </message>
    <message>
        <source>ラベルの幅</source>
        <translation>Label width</translation>
    </message>
    <message>
        <source>ラベルの高さ</source>
        <translation>Label height</translation>
    </message>
    <message>
        <source>角の半径</source>
        <translation>Corner radius</translation>
    </message>
    <message>
        <source>0 からラベルの短い辺の半分までにしてください.</source>
        <translation>Give 0 up to half the shorter side of the label.</translation>
    </message>
    <message>
        <source>列数</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>1 以上にしてください.</source>
        <translation>Give 1 or more.</translation>
    </message>
    <message>
        <source>行数</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>ラベルは 1 枚に %1 枚までです (列数 × 行数). ラベルファイルが持てる数です.</source>
        <translation>A sheet can have up to %1 labels (columns × rows), as many as a label file can hold.</translation>
    </message>
    <message>
        <source>横の間隔</source>
        <translation>Horizontal pitch</translation>
    </message>
    <message>
        <source>ラベルが重なります. ラベルの幅以上にしてください.</source>
        <translation>The labels overlap. Give at least the label width.</translation>
    </message>
    <message>
        <source>縦の間隔</source>
        <translation>Vertical pitch</translation>
    </message>
    <message>
        <source>ラベルが重なります. ラベルの高さ以上にしてください.</source>
        <translation>The labels overlap. Give at least the label height.</translation>
    </message>
    <message>
        <source>ラベルが用紙からはみ出します.</source>
        <translation>The labels run off the paper.</translation>
    </message>
    <message>
        <source>左端からの位置</source>
        <translation>Position from the left edge</translation>
    </message>
    <message>
        <source>上端からの位置</source>
        <translation>Position from the top edge</translation>
    </message>
    <message>
        <source> 右端の列が用紙の幅を越えています.</source>
        <translation> The right-hand column goes beyond the paper width.</translation>
    </message>
    <message>
        <source> 下端の行が用紙の高さを越えています.</source>
        <translation> The bottom row goes beyond the paper height.</translation>
    </message>
    <message>
        <source>名前に制御文字 (%1) は使えません.</source>
        <translation>A name cannot hold a control character (%1).</translation>
    </message>
</context>
<context>
    <name>kestro::frmAbout</name>
    <message>
        <source>%1 のバージョン情報</source>
        <translation>About %1</translation>
    </message>
</context>
<context>
    <name>kestro::frmCsvImport</name>
    <message>
        <source>CSVファイルから読み込む</source>
        <translation>Read from CSV File</translation>
    </message>
    <message>
        <source>ファイル:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>文字コード(&amp;E):</source>
        <translation>&amp;Encoding:</translation>
    </message>
    <message>
        <source>読み込み開始位置(&amp;S):</source>
        <translation>&amp;Start at label:</translation>
    </message>
    <message>
        <source>読み込まれる内容(&amp;P):</source>
        <translation>What is &amp;read:</translation>
    </message>
    <message>
        <source>読み込まれないもの(&amp;M):</source>
        <translation>What is &amp;left out:</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>ラベル</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>ありません.</source>
        <translation>Nothing.</translation>
    </message>
    <message>
        <source>シフトJIS (CP932)</source>
        <translation>Shift JIS (CP932)</translation>
    </message>
    <message>
        <source>「&quot;」の中の「,」(&amp;R):</source>
        <translation>&quot;,&quot; inside &amp;quotes:</translation>
    </message>
    <message>
        <source>「,」を「%1」に置き換えます.</source>
        <translation>The &quot;,&quot; is replaced with &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>読み込まない (ファイルを直す)</source>
        <translation>Do not read (mend the file)</translation>
    </message>
    <message>
        <source>「，」(全角のコンマ) に置き換える</source>
        <translation>Replace with &quot;，&quot; (full-width comma)</translation>
    </message>
    <message>
        <source>「、」(読点) に置き換える</source>
        <translation>Replace with &quot;、&quot; (ideographic comma)</translation>
    </message>
    <message>
        <source>CSVファイルを開く</source>
        <translation>Open CSV File</translation>
    </message>
    <message>
        <source>CSVファイル (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
</context>
<context>
    <name>kestro::frmCsvMerge</name>
    <message>
        <source>CSVファイルから印刷</source>
        <translation>Print from CSV File</translation>
    </message>
    <message>
        <source>一枚目の開始位置(&amp;S):</source>
        <translation>&amp;Start on the first sheet at:</translation>
    </message>
    <message>
        <source>印刷されないもの(&amp;M):</source>
        <translation>What is o&amp;mitted:</translation>
    </message>
    <message>
        <source>%1 行を、ラベル用紙 %2 枚 (ラベル %3 枚) に印刷します.</source>
        <translation>%1 rows are printed on %2 label sheets (%3 labels).</translation>
    </message>
    <message>
        <source>印刷できません.</source>
        <translation>Cannot be printed.</translation>
    </message>
    <message>
        <source>%1 / %2 枚目 (%3 行目から %4 行目)</source>
        <translation>Sheet %1 of %2 (rows %3 to %4)</translation>
    </message>
    <message>
        <source>&lt; 前へ(&amp;B)</source>
        <translation>&lt; &amp;Back</translation>
    </message>
    <message>
        <source>次へ(&amp;N) &gt;</source>
        <translation>&amp;Next &gt;</translation>
    </message>
    <message>
        <source>印刷(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>PDFファイルに出力(&amp;F)...</source>
        <translation>Export as PD&amp;F...</translation>
    </message>
    <message>
        <source>移動(&amp;G):</source>
        <translation>&amp;Go to sheet:</translation>
    </message>
    <message>
        <source>フォルダのイメージから印刷</source>
        <translation>Print from Images in a Folder</translation>
    </message>
    <message>
        <source>フォルダ:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>ディスクイメージ %1 個を、ラベル用紙 %2 枚 (ラベル %3 枚) に印刷します.</source>
        <translation>%1 disk images are printed on %2 label sheets (%3 labels).</translation>
    </message>
    <message>
        <source>%1 / %2 枚目 (%3 個目から %4 個目)</source>
        <translation>Sheet %1 of %2 (images %3 to %4)</translation>
    </message>
</context>
<context>
    <name>kestro::frmDiskRead</name>
    <message>
        <source>ディスクから読み込む</source>
        <translation>Read from Disk</translation>
    </message>
    <message>
        <source>ドライブ(&amp;V):</source>
        <translation>Dri&amp;ve:</translation>
    </message>
    <message>
        <source>イメージファイル(&amp;F):</source>
        <translation>Image &amp;file:</translation>
    </message>
    <message>
        <source>参照(&amp;B)...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>読み込む(&amp;R)</source>
        <translation>&amp;Read</translation>
    </message>
    <message>
        <source>ラベル(&amp;L):</source>
        <translation>&amp;Label:</translation>
    </message>
    <message>
        <source>書式(&amp;T):</source>
        <translation>Layou&amp;t:</translation>
    </message>
    <message>
        <source>1 項目の名前の数(&amp;N):</source>
        <translation>&amp;Names per item:</translation>
    </message>
    <message>
        <source>ラベルの内容(&amp;P):</source>
        <translation>Label &amp;contents:</translation>
    </message>
    <message>
        <source>切り捨てるもの、入力できないもの(&amp;M):</source>
        <translation>&amp;Messages (cut off or refused):</translation>
    </message>
    <message>
        <source>今の内容</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>読み込んだ後</source>
        <translation>After reading</translation>
    </message>
    <message>
        <source>(マウントされたボリュームがありません)</source>
        <translation>(no mounted volumes)</translation>
    </message>
    <message>
        <source>まだ読み込んでいません.</source>
        <translation>Nothing read yet.</translation>
    </message>
    <message>
        <source>ボリュームラベル: %1    ファイルシステム: %2    最新の日付: %3
使用: %4 バイト / 全体: %5 バイト    最上位の名前: %6 個</source>
        <translation>Volume label: %1    File system: %2    Newest date: %3
Used: %4 bytes / total: %5 bytes    Names at the top: %6</translation>
    </message>
    <message>
        <source>(なし)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>ありません.</source>
        <translation>Nothing.</translation>
    </message>
    <message>
        <source>ラベルの内容は今と変わりません.</source>
        <translation>The label stays as it is.</translation>
    </message>
    <message>
        <source>ディスクイメージを開く</source>
        <translation>Open Disk Image</translation>
    </message>
    <message>
        <source>ディスクを読み込んでいます...</source>
        <translation>Reading the disk...</translation>
    </message>
    <message>
        <source>ディスクの読み込みが %1 秒で終わらないため、中止しました.</source>
        <translation>Reading the disk did not finish within %1 seconds and was stopped.</translation>
    </message>
    <message>
        <source>ディスク(&amp;D):</source>
        <translation>&amp;Disk:</translation>
    </message>
    <message>
        <source>イメージ: %1</source>
        <translation>Image: %1</translation>
    </message>
    <message>
        <source>イメージファイルのパス</source>
        <translation>Path of the image file</translation>
    </message>
    <message>
        <source>ラベルの項目の今と読み込み後</source>
        <translation>The label&apos;s items now and after reading</translation>
    </message>
    <message>
        <source>読み込みのメッセージ</source>
        <translation>Messages of the read</translation>
    </message>
</context>
<context>
    <name>kestro::frmGridSetting</name>
    <message>
        <source>グリッドを表示する</source>
        <translation>Show the grid</translation>
    </message>
    <message>
        <source> 設定 </source>
        <translation> Settings </translation>
    </message>
    <message>
        <source>間隔：</source>
        <translation>Spacing:</translation>
    </message>
    <message>
        <source>㎜</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>色：</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>グリッドの設定</source>
        <translation>Grid Settings</translation>
    </message>
    <message>
        <source>Color...</source>
        <translation>Colour...</translation>
    </message>
    <message>
        <source>グリッドの間隔の増減</source>
        <translation>Raise or lower the grid spacing</translation>
    </message>
    <message>
        <source>グリッドの間隔 (㎜)</source>
        <translation>Grid spacing (mm)</translation>
    </message>
    <message>
        <source>グリッドの色</source>
        <translation>Grid colour</translation>
    </message>
    <message>
        <source>グリッドの色を選びます</source>
        <translation>Chooses the grid colour</translation>
    </message>
</context>
<context>
    <name>kestro::frmItemSetting</name>
    <message>
        <source>項目の設定</source>
        <translation>Item Settings</translation>
    </message>
    <message>
        <source>&quot;＋&quot;を各ｺｰﾅｰに印刷する</source>
        <translation>Print &quot;+&quot; at each corner</translation>
    </message>
    <message>
        <source>&quot;・&quot;を各ｺｰﾅｰに印刷する</source>
        <translation>Print &quot;·&quot; at each corner</translation>
    </message>
    <message>
        <source>実線を印刷する</source>
        <translation>Print solid lines</translation>
    </message>
    <message>
        <source>鎖線を印刷する</source>
        <translation>Print dashed lines</translation>
    </message>
    <message>
        <source>点線を印刷する</source>
        <translation>Print dotted lines</translation>
    </message>
    <message>
        <source>一点鎖線を印刷する</source>
        <translation>Print dash-dot lines</translation>
    </message>
    <message>
        <source>二点鎖線を印刷する</source>
        <translation>Print dash-dot-dot lines</translation>
    </message>
    <message>
        <source>細線を印刷する</source>
        <translation>Print thin lines</translation>
    </message>
    <message>
        <source>中線を印刷する</source>
        <translation>Print medium lines</translation>
    </message>
    <message>
        <source>太線を印刷する</source>
        <translation>Print thick lines</translation>
    </message>
    <message>
        <source>細線を印刷する(角を丸める)</source>
        <translation>Print thin lines (rounded corners)</translation>
    </message>
    <message>
        <source>中線を印刷する(角を丸める)</source>
        <translation>Print medium lines (rounded corners)</translation>
    </message>
    <message>
        <source>太線を印刷する(角を丸める)</source>
        <translation>Print thick lines (rounded corners)</translation>
    </message>
    <message>
        <source>フォント名に&quot;,&quot;の記号を含むフォントは指定できません</source>
        <translation>A font whose name holds a &quot;,&quot; cannot be chosen</translation>
    </message>
    <message>
        <source>フォント名に&quot;%1&quot;の文字を含むフォントは指定できません</source>
        <translation>A font whose name holds the character &quot;%1&quot; cannot be chosen</translation>
    </message>
    <message>
        <source>ﾃﾞｨﾌｫﾙﾄ値として登録する</source>
        <translation>Save as default</translation>
    </message>
    <message>
        <source>補正...</source>
        <translation>Correction...</translation>
    </message>
    <message>
        <source>ﾌｫﾝﾄ名</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>ｻｲｽﾞ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>ｽﾀｲﾙ</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>印字開始位置</source>
        <translation>Text starts at</translation>
    </message>
    <message>
        <source>上から</source>
        <translation>From top</translation>
    </message>
    <message>
        <source>左から</source>
        <translation>From left</translation>
    </message>
    <message>
        <source>㎜</source>
        <translation>mm</translation>
    </message>
    <message>
        <source> 項目 </source>
        <translation> Items </translation>
    </message>
    <message>
        <source>印字する</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>印字しない</source>
        <translation>Do not print</translation>
    </message>
    <message>
        <source> 切り取り線 </source>
        <translation> Cutting Lines </translation>
    </message>
    <message>
        <source> 罫線 </source>
        <translation> Ruled Lines </translation>
    </message>
    <message>
        <source> 用紙(&amp;P) </source>
        <translation> &amp;Stock </translation>
    </message>
    <message>
        <source>用紙</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>%1 のフォント</source>
        <translation>Font of %1</translation>
    </message>
    <message>
        <source>フォント、サイズ、スタイルを選びます</source>
        <translation>Chooses the font, size and style</translation>
    </message>
    <message>
        <source>%1 の色</source>
        <translation>Colour of %1</translation>
    </message>
    <message>
        <source>文字の色を選びます</source>
        <translation>Chooses the text colour</translation>
    </message>
    <message>
        <source>%1 の印字開始位置 上から (㎜)</source>
        <translation>%1 print start from the top (mm)</translation>
    </message>
    <message>
        <source>%1 の印字開始位置 左から (㎜)</source>
        <translation>%1 print start from the left (mm)</translation>
    </message>
    <message>
        <source>%1 をコピー</source>
        <translation>Copy %1</translation>
    </message>
    <message>
        <source>この項目の設定を他のラベルに写します</source>
        <translation>Copies the settings of this item to other items or labels</translation>
    </message>
</context>
<context>
    <name>kestro::frmLabelSelect</name>
    <message>
        <source>ラベルを選んで印刷</source>
        <translation>Print Selected Labels</translation>
    </message>
    <message>
        <source>部数(&amp;C):</source>
        <translation>&amp;Copies:</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>PDFファイルに出力</source>
        <translation>Export as PDF</translation>
    </message>
    <message>
        <source>ラベルの位置</source>
        <translation>Label positions</translation>
    </message>
    <message>
        <source>クリックかスペースキーで位置を使用済みにします (もう一度で元に戻ります)</source>
        <translation>Click or press Space to mark a position used (again to undo)</translation>
    </message>
    <message>
        <source>(使用済)</source>
        <translation>(used)</translation>
    </message>
    <message>
        <source>すべて印刷する(&amp;A)</source>
        <translation>Print &amp;All</translation>
    </message>
    <message>
        <source>すべて使用済み(&amp;N)</source>
        <translation>All &amp;Used</translation>
    </message>
    <message>
        <source>使用済みの位置を
クリックしてください.
残りの位置に印刷します.</source>
        <translation>Click the positions
already used.
The rest are printed.</translation>
    </message>
    <message>
        <source>印刷する位置: %1
使用済み: %2</source>
        <translation>To print: %1
Used: %2</translation>
    </message>
    <message>
        <source>印刷する位置のラベルには文字がありません. 空白のラベルを出力しますか？</source>
        <translation>No label of the positions to print has any text. Put out blank labels?</translation>
    </message>
</context>
<context>
    <name>kestro::frmMain</name>
    <message>
        <source>%1 が見つかりません。最近使ったファイルの一覧から削除します。</source>
        <translation>%1 is not found. It is removed from the list of recent files.</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>入力(&amp;I)</source>
        <translation>&amp;Input</translation>
    </message>
    <message>
        <source>その他(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>倍率の設定(&amp;Z)</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>印刷(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ラベルファイルを新規に作成する(&amp;N)</source>
        <translation>&amp;New Label File</translation>
    </message>
    <message>
        <source>ラベルファイルを新規に作成します</source>
        <translation>Creates a new label file</translation>
    </message>
    <message>
        <source>ラベルファイルを開く(&amp;O)...</source>
        <translation>&amp;Open Label File...</translation>
    </message>
    <message>
        <source>ラベルファイルを開きます</source>
        <translation>Opens a label file</translation>
    </message>
    <message>
        <source>ラベルファイルの上書き保存(&amp;S)...</source>
        <translation>&amp;Save Label File...</translation>
    </message>
    <message>
        <source>ラベルファイルを上書き保存します</source>
        <translation>Saves the label file</translation>
    </message>
    <message>
        <source>名前を付けてラベルファイルの保存(&amp;A)...</source>
        <translation>Save Label File &amp;As...</translation>
    </message>
    <message>
        <source>Velmora の終了(&amp;X)</source>
        <translation>E&amp;xit Velmora</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>項目の入力(&amp;I)...</source>
        <translation>Enter &amp;Items...</translation>
    </message>
    <message>
        <source>項目の入力ウインドウを開きます</source>
        <translation>Opens the item entry window</translation>
    </message>
    <message>
        <source>CSVファイルから読み込む(&amp;C)...</source>
        <translation>Read from &amp;CSV File...</translation>
    </message>
    <message>
        <source>ディスクから読み込む(&amp;D)...</source>
        <translation>Read from &amp;Disk...</translation>
    </message>
    <message>
        <source>項目の設定(&amp;S)...</source>
        <translation>Item &amp;Settings...</translation>
    </message>
    <message>
        <source>項目の設定ウインドウを開きます</source>
        <translation>Opens the item settings window</translation>
    </message>
    <message>
        <source>位置の補正(&amp;C)...</source>
        <translation>Position &amp;Correction...</translation>
    </message>
    <message>
        <source>位置の補正ウインドウを開きます</source>
        <translation>Opens the position correction window</translation>
    </message>
    <message>
        <source>グリッドの設定(&amp;G)...</source>
        <translation>&amp;Grid Settings...</translation>
    </message>
    <message>
        <source>プリンタの設定(&amp;S)...</source>
        <translation>Printer &amp;Setup...</translation>
    </message>
    <message>
        <source>印刷を開始します</source>
        <translation>Starts printing</translation>
    </message>
    <message>
        <source>ラベルを選んで印刷(&amp;L)...</source>
        <translation>Print Selected &amp;Labels...</translation>
    </message>
    <message>
        <source>位置合わせ用紙の印刷(&amp;A)...</source>
        <translation>Print &amp;Alignment Sheet...</translation>
    </message>
    <message>
        <source>PDFファイルに出力(&amp;E)...</source>
        <translation>&amp;Export as PDF...</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>キーワードで検索(&amp;S)...</source>
        <translation>&amp;Search by Keyword...</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>ヘルプを表示します</source>
        <translation>Shows help</translation>
    </message>
    <message>
        <source> 50㌫(&amp;1)</source>
        <translation> &amp;50%</translation>
    </message>
    <message>
        <source> 75㌫(&amp;2)</source>
        <translation> &amp;75%</translation>
    </message>
    <message>
        <source>100㌫(&amp;3)</source>
        <translation>&amp;100%</translation>
    </message>
    <message>
        <source>200㌫(&amp;4)</source>
        <translation>&amp;200%</translation>
    </message>
    <message>
        <source>50㌫</source>
        <translation>50%</translation>
    </message>
    <message>
        <source>75㌫</source>
        <translation>75%</translation>
    </message>
    <message>
        <source>100㌫</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>200㌫</source>
        <translation>200%</translation>
    </message>
    <message>
        <source>ユーザー定義の用紙(&amp;U)...</source>
        <translation>&amp;User Stocks...</translation>
    </message>
    <message>
        <source>CSVファイルから印刷(&amp;M)...</source>
        <translation>Print fro&amp;m CSV File...</translation>
    </message>
    <message>
        <source>プリンタの調整(&amp;J)...</source>
        <translation>Printer &amp;Calibration...</translation>
    </message>
    <message>
        <source>ツールバー</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>フォルダのイメージから印刷(&amp;I)...</source>
        <translation>Print from &amp;Images in a Folder...</translation>
    </message>
</context>
<context>
    <name>kestro::frmPosCorrect</name>
    <message>
        <source>㎜</source>
        <translation>㎜</translation>
    </message>
    <message>
        <source>ﾃﾞｨﾌｫﾙﾄ値として登録する</source>
        <translation>Save as default</translation>
    </message>
    <message>
        <source>位置の補正</source>
        <translation>Position Correction</translation>
    </message>
    <message>
        <source>位置合わせ用紙(&amp;A)...</source>
        <translation>&amp;Alignment Sheet...</translation>
    </message>
    <message>
        <source>位置合わせ用紙を普通紙に印刷します</source>
        <translation>Prints the alignment sheet on plain paper</translation>
    </message>
    <message>
        <source>左右の補正の増減</source>
        <translation>Raise or lower the horizontal correction</translation>
    </message>
    <message>
        <source>左右の補正 (㎜)</source>
        <translation>Horizontal correction (mm)</translation>
    </message>
    <message>
        <source>正の値で右へ、負の値で左へ印刷をずらします</source>
        <translation>A positive value moves the print to the right, a negative one to the left</translation>
    </message>
    <message>
        <source>上下の補正の増減</source>
        <translation>Raise or lower the vertical correction</translation>
    </message>
    <message>
        <source>上下の補正 (㎜)</source>
        <translation>Vertical correction (mm)</translation>
    </message>
    <message>
        <source>正の値で下へ、負の値で上へ印刷をずらします</source>
        <translation>A positive value moves the print down, a negative one up</translation>
    </message>
    <message>
        <source>上下の補正の基準線</source>
        <translation>Line of the vertical correction</translation>
    </message>
    <message>
        <source>左右の補正の基準線</source>
        <translation>Line of the horizontal correction</translation>
    </message>
</context>
<context>
    <name>kestro::frmPrinterCalibration</name>
    <message>
        <source>㎜</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>プリンタの調整</source>
        <translation>Printer Calibration</translation>
    </message>
    <message>
        <source>プリンタ：%1</source>
        <translation>Printer: %1</translation>
    </message>
    <message>
        <source>プリンタがありません.</source>
        <translation>There is no printer.</translation>
    </message>
    <message>
        <source>このプリンタで「位置合わせ用紙の印刷」をして、用紙の目盛りと副尺で読んだ値をそのまま入力します。
ずれ：印刷が右(下)へ動くのが正の値、0.1 ㎜ 単位。倍率：100 % より大きいと大きく印刷、0.1 % 単位。
ラベルファイルの位置の補正に加えて、このプリンタのすべての印刷に効きます(PDF ファイルには効きません)。</source>
        <translation>Print the alignment sheet on this printer and enter the values read off its scales and vernier as they are.
Offset: positive moves the print right (down), in 0.1 mm. Scale: above 100 % prints larger, in 0.1 %.
Applies to every page printed on this printer, on top of the label file&apos;s position correction (not to PDF files).</translation>
    </message>
    <message>
        <source>横のずれ：</source>
        <translation>Offset across:</translation>
    </message>
    <message>
        <source>縦のずれ：</source>
        <translation>Offset down:</translation>
    </message>
    <message>
        <source>横の倍率：</source>
        <translation>Scale across:</translation>
    </message>
    <message>
        <source>縦の倍率：</source>
        <translation>Scale down:</translation>
    </message>
</context>
<context>
    <name>kestro::frmStockImport</name>
    <message>
        <source>ブランド</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>品番</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>説明</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>用紙</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>備考</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>%1 × %2 面</source>
        <translation>%1 × %2 labels</translation>
    </message>
    <message>
        <source>取り込む</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>取り込む用紙にチェックを付けてください. 灰色の用紙は取り込めません (理由は備考にあります).</source>
        <translation>Check the stocks to import. Grey stocks cannot be imported (the notes say why).</translation>
    </message>
    <message>
        <source>テンプレートのファイルを読み込めません.

</source>
        <translation>The template file cannot be read.

</translation>
    </message>
    <message>
        <source>

取り込めなかった用紙:
</source>
        <translation>

Stocks not imported:
</translation>
    </message>
    <message>
        <source>
ほか %1 件</source>
        <translation>
and %1 more</translation>
    </message>
    <message>
        <source>ラベルのテンプレートを読み込む</source>
        <translation>Import Label Templates</translation>
    </message>
    <message>
        <source>%1 件の用紙を一覧に加えました. [確定] か [更新] で保存されます.</source>
        <translation>%1 stocks have been added to the list. OK or Apply saves them.</translation>
    </message>
</context>
<context>
    <name>kestro::frmStocks</name>
    <message>
        <source>A4 (210 × 297 mm)</source>
        <translation>A4 (210 × 297 mm)</translation>
    </message>
    <message>
        <source>B5 (JIS) (182 × 257 mm)</source>
        <translation>B5 (JIS) (182 × 257 mm)</translation>
    </message>
    <message>
        <source>レター (215.9 × 279.4 mm)</source>
        <translation>Letter (215.9 × 279.4 mm)</translation>
    </message>
    <message>
        <source>サイズを指定</source>
        <translation>Custom size</translation>
    </message>
    <message>
        <source>ユーザー定義の用紙の編集</source>
        <translation>Edit User Stock</translation>
    </message>
    <message>
        <source>罫線を印刷する(&amp;R)</source>
        <translation>Print &amp;ruled lines</translation>
    </message>
    <message>
        <source>切り取り線を印刷する(&amp;T)</source>
        <translation>Print cu&amp;tting lines</translation>
    </message>
    <message>
        <source>幅</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>名前(&amp;N):</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>用紙(&amp;P):</source>
        <translation>&amp;Paper:</translation>
    </message>
    <message>
        <source>用紙の大きさ:</source>
        <translation>Paper size:</translation>
    </message>
    <message>
        <source>ラベルの大きさ(&amp;L):</source>
        <translation>&amp;Label size:</translation>
    </message>
    <message>
        <source>角の半径(&amp;K):</source>
        <translation>&amp;Corner radius:</translation>
    </message>
    <message>
        <source>並び(&amp;G):</source>
        <translation>&amp;Grid:</translation>
    </message>
    <message>
        <source>列数</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>行数</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>最初のラベルの位置(&amp;F):</source>
        <translation>&amp;First label at:</translation>
    </message>
    <message>
        <source>左端から</source>
        <translation>From left</translation>
    </message>
    <message>
        <source>上端から</source>
        <translation>From top</translation>
    </message>
    <message>
        <source>間隔(&amp;D):</source>
        <translation>Pitc&amp;h:</translation>
    </message>
    <message>
        <source>横</source>
        <translation>Across</translation>
    </message>
    <message>
        <source>縦</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>長さは 0.01 mm 単位です. 位置は用紙の左上の角から, 間隔はラベルの左上の角から次のラベルの左上の角までです.
罫線も切り取り線も印刷しない用紙は, メーカーの用紙と同じく位置の補正を使います.</source>
        <translation>Lengths in steps of 0.01 mm; positions from the paper&apos;s top-left corner, pitch from one label&apos;s top-left corner to the next.
A stock printing neither ruled nor cutting lines uses the position correction, like the makers&apos; stocks.</translation>
    </message>
    <message>
        <source>ユーザー定義の用紙</source>
        <translation>User Stocks</translation>
    </message>
    <message>
        <source>ユーザー定義の用紙(&amp;S):</source>
        <translation>User &amp;stocks:</translation>
    </message>
    <message>
        <source>追加(&amp;A)...</source>
        <translation>&amp;Add...</translation>
    </message>
    <message>
        <source>編集(&amp;E)...</source>
        <translation>&amp;Edit...</translation>
    </message>
    <message>
        <source>複製(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>読み込む(&amp;I)...</source>
        <translation>&amp;Import...</translation>
    </message>
    <message>
        <source>ここで作った用紙は [項目の設定] の用紙の一覧の最後に並びます.</source>
        <translation>The stocks made here come last in the stock list of [Item Settings].</translation>
    </message>
    <message>
        <source>%1    (%2 × %3 mm, %4 面)</source>
        <translation>%1    (%2 × %3 mm, %4 labels)</translation>
    </message>
    <message>
        <source>ユーザー定義の用紙「%1」を削除しますか?</source>
        <translation>Delete the user stock &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>

開いているラベルシートはこの用紙を使っています. 削除すると, このシートは用紙がわからなくなり, 表示も印刷もできなくなります.</source>
        <translation>

The open label sheet uses this stock. Once it is deleted, the sheet has no known stock and can be neither shown nor printed.</translation>
    </message>
    <message>
        <source>ユーザー定義の用紙の一覧の変更は保存されていません. 変更を捨てて閉じますか?</source>
        <translation>The changes to the list of user stocks have not been saved. Discard them and close?</translation>
    </message>
    <message>
        <source>ユーザー定義の用紙のファイルはほかのウィンドウで変更されていました. その用紙はそのまま残し, この一覧の変更を加えて保存しました.</source>
        <translation>Another window had changed the user stocks file. Its stocks have been kept, and the changes of this list were saved with them.</translation>
    </message>
</context>
<context>
    <name>kestro::frmTextEdit</name>
    <message>
        <source>項目の入力</source>
        <translation>Enter Items</translation>
    </message>
    <message>
        <source>項目に&quot;,&quot;の記号を入力することはできません</source>
        <translation>An item cannot hold a &quot;,&quot;: label files keep the items apart with commas.</translation>
    </message>
    <message>
        <source>項目に&quot;%1&quot;の文字を入力することはできません</source>
        <translation>An item cannot hold the character &quot;%1&quot;</translation>
    </message>
    <message>
        <source>ﾃﾞｨｽｸから(&amp;D)...</source>
        <translation>From &amp;Disk...</translation>
    </message>
</context>
<context>
    <name>purgella::CommandLine</name>
    <message>
        <source>%1 - Velmora for Win とその姉妹製品の設定情報を削除します</source>
        <translation>%1 - deletes the stored settings of Velmora for Win and its sibling products</translation>
    </message>
    <message>
        <source>この説明を表示します.</source>
        <translation>Displays this help.</translation>
    </message>
    <message>
        <source>バージョン情報を表示します.</source>
        <translation>Displays version information.</translation>
    </message>
    <message>
        <source>引数は取りません: %1</source>
        <translation>Takes no arguments: %1</translation>
    </message>
</context>
<context>
    <name>purgella::frmAbout</name>
    <message>
        <source>%1 のバージョン情報</source>
        <translation>About %1</translation>
    </message>
</context>
<context>
    <name>purgella::frmMain</name>
    <message>
        <source>解説：このソフトウェアは、レジストリに登録されている設定情報を削除するツールです．ソフトウェアの動作が不安定になったり、設定情報を初期化したい場合にお使いください．

使用方法：リストから削除したいソフトウェアを選択して、削除ボタンを押してください．
</source>
        <translation>About: this tool deletes the settings that the programs keep in the registry. Use it when a program behaves erratically or when you want to reset its settings.

How to use: choose the program whose settings to delete in the list and press the Delete button.
</translation>
    </message>
    <message>
        <source>レジストリに %1 の設定情報は見つかりませんでした．</source>
        <translation>No settings of %1 were found in the registry.</translation>
    </message>
    <message>
        <source>レジストリから %1 の設定情報を削除してもよろしいですか？</source>
        <translation>Delete the settings of %1 from the registry?</translation>
    </message>
    <message>
        <source>レジストリから %1 の設定情報を削除しました．</source>
        <translation>The settings of %1 have been deleted from the registry.</translation>
    </message>
    <message>
        <source>レジストリから %1 の設定情報を削除できませんでした．</source>
        <translation>The settings of %1 could not be deleted from the registry.</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>レジストリの削除(&amp;D)</source>
        <translation>&amp;Delete Settings</translation>
    </message>
    <message>
        <source>Purgella を終了する(&amp;X)</source>
        <translation>E&amp;xit Purgella</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>

ユーザー定義の用紙は設定情報ではないため削除していません (</source>
        <translation>

The user stocks are not settings and have not been deleted (</translation>
    </message>
    <message>
        <source>)．</source>
        <translation>).</translation>
    </message>
</context>
</TS>
