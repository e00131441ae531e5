object Form1: TForm1
  Left = 506
  Top = 103
  Width = 951
  Height = 608
  Caption = 'Form1'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Icon.Data = {
    0000010001002020000001000800A80800001600000028000000200000004000
    0000010008000000000000000000000000000000000000000000000000000000}
  PixelsPerInch = 120
  TextHeight = 16
  object Panel1: TPanel
    Align = alTop
    Height = 153
    object Label1: TLabel
      Tag = 1
      Caption = 'Article1'
      Cursor = crHandPoint
      Font.Style = [fsBold, fsUnderline]
      OnClick = Label1Click
    end
  end
  object re1: TMemo
    Lines.Strings = (
      're1')
    ScrollBars = ssVertical
  end
end
