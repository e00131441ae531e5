object Form1: TForm1
  Font.Height = -32767
  PixelsPerInch = 120
  TextHeight = 1
  object P: TPanel
    Left = 32767
    Top = 32767
    Width = 32767
    Height = 32767
    object L: TLabel
      Left = 32767
      Caption = 'x'
      Font.Height = -32767
    end
  end
  object Q: TPanel
    Left = -32767
    Width = 32767
    Align = alLeft
  end
end
