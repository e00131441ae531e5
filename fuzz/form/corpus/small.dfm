object Form1: TForm1
  Width = 300
  Height = 200
  PixelsPerInch = 120
  TextHeight = 16
  object P: TPanel
    Height = 40
    Align = alTop
    object L: TLabel
      Caption = 'x'
      OnClick = Label1Click
    end
    object R: TLabel
      Align = alRight
      Caption = 'right'
    end
  end
  object B: TPanel
    Height = 20
    Align = alBottom
  end
  object PC: TPageControl
    Align = alClient
    object T1: TTabSheet
      object M: TMemo
        Align = alClient
        Lines.Strings = (
          'a'
          'b')
      end
    end
    object T2: TTabSheet
      object S: TStaticText
        Align = alTop
        Caption = 'static'
      end
      object Sh: TShape
        Align = alClient
      end
    end
  end
end
