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
  Icon.Data = {}
  Position = poScreenCenter
  WindowState = wsMaximized
  PixelsPerInch = 120
  TextHeight = 16
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 943
    Height = 153
    Align = alTop
    object Label1: TLabel
      Tag = 1
      Left = 24
      Top = 16
      Width = 66
      Height = 20
      Cursor = crHandPoint
      Caption = 'Article1'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clBlue
      Font.Height = -17
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold, fsUnderline]
      ParentFont = False
      Transparent = False
      OnClick = Label1Click
    end
    object Label2: TLabel
      Tag = 2
      Left = 24
      Top = 40
      Width = 66
      Height = 20
      Cursor = crHandPoint
      Caption = 'Article1'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clBlue
      Font.Height = -17
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold, fsUnderline]
      ParentFont = False
      Transparent = False
      OnClick = Label1Click
    end
    object Label3: TLabel
      Tag = 3
      Left = 24
      Top = 64
      Width = 66
      Height = 20
      Cursor = crHandPoint
      Caption = 'Article1'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clBlue
      Font.Height = -17
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold, fsUnderline]
      ParentFont = False
      Transparent = False
      OnClick = Label1Click
    end
    object Label4: TLabel
      Tag = 4
      Left = 24
      Top = 88
      Width = 66
      Height = 20
      Cursor = crHandPoint
      Caption = 'Article1'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clBlue
      Font.Height = -17
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold, fsUnderline]
      ParentFont = False
      Transparent = False
      OnClick = Label1Click
    end
    object Label5: TLabel
      Tag = 5
      Left = 24
      Top = 112
      Width = 66
      Height = 20
      Cursor = crHandPoint
      Caption = 'Article1'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clBlue
      Font.Height = -17
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold, fsUnderline]
      ParentFont = False
      Transparent = False
      OnClick = Label1Click
    end
    object Label6: TLabel
      Tag = 6
      Left = 520
      Top = 16
      Width = 66
      Height = 20
      Cursor = crHandPoint
      Caption = 'Article1'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clBlue
      Font.Height = -17
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold, fsUnderline]
      ParentFont = False
      Transparent = False
      OnClick = Label1Click
    end
    object Label7: TLabel
      Tag = 7
      Left = 520
      Top = 40
      Width = 66
      Height = 20
      Cursor = crHandPoint
      Caption = 'Article1'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clBlue
      Font.Height = -17
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold, fsUnderline]
      ParentFont = False
      Transparent = False
      OnClick = Label1Click
    end
    object Label8: TLabel
      Tag = 8
      Left = 520
      Top = 64
      Width = 66
      Height = 20
      Cursor = crHandPoint
      Caption = 'Article1'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clBlue
      Font.Height = -17
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold, fsUnderline]
      ParentFont = False
      Transparent = False
      OnClick = Label1Click
    end
    object Label9: TLabel
      Tag = 9
      Left = 520
      Top = 88
      Width = 66
      Height = 20
      Cursor = crHandPoint
      Caption = 'Article1'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clBlue
      Font.Height = -17
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold, fsUnderline]
      ParentFont = False
      Transparent = False
      OnClick = Label1Click
    end
    object Label10: TLabel
      Tag = 10
      Left = 520
      Top = 112
      Width = 66
      Height = 20
      Cursor = crHandPoint
      Caption = 'Article1'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clBlue
      Font.Height = -17
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold, fsUnderline]
      ParentFont = False
      Transparent = False
      OnClick = Label1Click
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 153
    Width = 943
    Height = 24
    Align = alTop
    Color = clSkyBlue
    object lbSponsor: TLabel
      Left = 5
      Top = 6
      Width = 67
      Height = 19
      Cursor = crHandPoint
      Hint = 'Click here to open the browser (you must be connected)'
      Caption = 'Sponsor'
      Color = clLime
      Font.Charset = ANSI_CHARSET
      Font.Color = clBlue
      Font.Height = -17
      Font.Name = 'Arial'
      Font.Style = [fsBold, fsUnderline]
      ParentColor = False
      ParentFont = False
      ParentShowHint = False
      ShowHint = True
      Transparent = False
      OnClick = lbSponsorClick
    end
    object Label11: TLabel
      Left = 778
      Top = 1
      Width = 164
      Height = 22
      Align = alRight
      Cursor = crHandPoint
      Hint = 'Click here to open the browser (you must be connected)'
      Caption = ' About this software '
      Color = clAqua
      Font.Charset = ANSI_CHARSET
      Font.Color = clBlue
      Font.Height = -17
      Font.Name = 'Arial'
      Font.Style = [fsBold, fsUnderline]
      ParentColor = False
      ParentFont = False
      ParentShowHint = False
      ShowHint = True
      Transparent = False
      OnClick = Label11Click
    end
  end
  object PageControl1: TPageControl
    Left = 0
    Top = 177
    Width = 943
    Height = 397
    Align = alClient
    object TabSheet1: TTabSheet
      Caption = 'TabSheet1'
      TabVisible = False
      object re1: TMemo
        Left = 0
        Top = 0
        Width = 935
        Height = 389
        Align = alClient
        BorderStyle = bsNone
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -20
        Font.Name = 'Arial'
        Font.Style = []
        Lines.Strings = (
          're1')
        ParentFont = False
        ScrollBars = ssVertical
        WordWrap = True
        ReadOnly = False
      end
    end
    object TabSheet2: TTabSheet
      Caption = 'TabSheet2'
      TabVisible = False
      object re2: TMemo
        Left = 0
        Top = 0
        Width = 935
        Height = 389
        Align = alClient
        BorderStyle = bsNone
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -20
        Font.Name = 'Arial'
        Font.Style = []
        Lines.Strings = (
          're2')
        ParentFont = False
        ScrollBars = ssVertical
        WordWrap = True
        ReadOnly = False
      end
    end
    object TabSheet3: TTabSheet
      Caption = 'TabSheet3'
      TabVisible = False
      object re3: TMemo
        Left = 0
        Top = 0
        Width = 935
        Height = 389
        Align = alClient
        BorderStyle = bsNone
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -20
        Font.Name = 'Arial'
        Font.Style = []
        Lines.Strings = (
          're3')
        ParentFont = False
        ScrollBars = ssVertical
        WordWrap = True
        ReadOnly = False
      end
    end
    object TabSheet4: TTabSheet
      Caption = 'TabSheet4'
      TabVisible = False
      object re4: TMemo
        Left = 0
        Top = 0
        Width = 935
        Height = 389
        Align = alClient
        BorderStyle = bsNone
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -20
        Font.Name = 'Arial'
        Font.Style = []
        Lines.Strings = (
          're1')
        ParentFont = False
        ScrollBars = ssVertical
        WordWrap = True
        ReadOnly = False
      end
    end
    object TabSheet5: TTabSheet
      Caption = 'TabSheet5'
      TabVisible = False
      object re5: TMemo
        Left = 0
        Top = 0
        Width = 935
        Height = 389
        Align = alClient
        BorderStyle = bsNone
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -20
        Font.Name = 'Arial'
        Font.Style = []
        Lines.Strings = (
          're1')
        ParentFont = False
        ScrollBars = ssVertical
        WordWrap = True
        ReadOnly = False
      end
    end
    object TabSheet6: TTabSheet
      Caption = 'TabSheet6'
      TabVisible = False
      object re6: TMemo
        Left = 0
        Top = 0
        Width = 935
        Height = 389
        Align = alClient
        BorderStyle = bsNone
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -20
        Font.Name = 'Arial'
        Font.Style = []
        Lines.Strings = (
          're1')
        ParentFont = False
        ScrollBars = ssVertical
        WordWrap = True
        ReadOnly = False
      end
    end
    object TabSheet7: TTabSheet
      Caption = 'TabSheet7'
      TabVisible = False
      object re7: TMemo
        Left = 0
        Top = 0
        Width = 935
        Height = 389
        Align = alClient
        BorderStyle = bsNone
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -20
        Font.Name = 'Arial'
        Font.Style = []
        Lines.Strings = (
          're1')
        ParentFont = False
        ScrollBars = ssVertical
        WordWrap = True
        ReadOnly = False
      end
    end
    object TabSheet8: TTabSheet
      Caption = 'TabSheet8'
      TabVisible = False
      object re8: TMemo
        Left = 0
        Top = 0
        Width = 935
        Height = 389
        Align = alClient
        BorderStyle = bsNone
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -20
        Font.Name = 'Arial'
        Font.Style = []
        Lines.Strings = (
          're1')
        ParentFont = False
        ScrollBars = ssVertical
        WordWrap = True
        ReadOnly = False
      end
    end
    object TabSheet9: TTabSheet
      Caption = 'TabSheet9'
      TabVisible = False
      object re9: TMemo
        Left = 0
        Top = 0
        Width = 935
        Height = 389
        Align = alClient
        BorderStyle = bsNone
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -20
        Font.Name = 'Arial'
        Font.Style = []
        Lines.Strings = (
          're1')
        ParentFont = False
        ScrollBars = ssVertical
        WordWrap = True
        ReadOnly = False
      end
    end
    object TabSheet10: TTabSheet
      Caption = 'TabSheet10'
      TabVisible = False
      object re10: TMemo
        Left = 0
        Top = 0
        Width = 935
        Height = 389
        Align = alClient
        BorderStyle = bsNone
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -20
        Font.Name = 'Arial'
        Font.Style = []
        Lines.Strings = (
          're10')
        ParentFont = False
        ScrollBars = ssVertical
        WordWrap = True
        ReadOnly = False
      end
    end
    object TabSheet11: TTabSheet
      Caption = 'About this software'
      TabVisible = False
      object Shape1: TShape
        Left = 0
        Top = 207
        Width = 935
        Height = 182
        Align = alClient
      end
      object StaticText1: TStaticText
        Left = 0
        Top = 0
        Width = 935
        Height = 97
        Align = alTop
        Alignment = taCenter
        AutoSize = False
        BevelKind = bkTile
        BorderStyle = sbsSingle
        Caption = 
          'Feel Free to Pass this Software On To your Friend, make it available f' +
          'or Download on your website or offer it as a free Gift to your Ezine Subscriber'
        Color = clYellow
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -23
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        ParentColor = False
        ParentFont = False
      end
      object Label12: TLabel
        Left = 0
        Top = 97
        Width = 935
        Height = 20
        Align = alTop
        Alignment = taCenter
        Caption = 'Please visit: '
        Color = clWhite
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clBlack
        Font.Height = -17
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold, fsUnderline]
        ParentColor = False
        ParentFont = False
        Transparent = False
      end
      object labelemail: TLabel
        Left = 0
        Top = 182
        Width = 935
        Height = 25
        Align = alTop
        Alignment = taCenter
        Cursor = crHandPoint
        Caption = 'books@example.com'
        Color = clWhite
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clBlue
        Font.Height = -20
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold, fsUnderline]
        ParentColor = False
        ParentFont = False
        Transparent = False
        OnClick = labelemailClick
      end
      object Label14: TLabel
        Left = 0
        Top = 142
        Width = 935
        Height = 20
        Align = alTop
        Alignment = taCenter
        Cursor = crHandPoint
        Caption = '------------------------------------------------------------------------------------------'
        Color = clWhite
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clBlack
        Font.Height = -17
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold, fsUnderline]
        ParentColor = False
        ParentFont = False
        Transparent = False
      end
      object Label15: TLabel
        Left = 0
        Top = 162
        Width = 935
        Height = 20
        Align = alTop
        Alignment = taCenter
        Caption = 'Do you want a software like this to promote your product? Email your request at: '
        Color = clWhite
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clBlack
        Font.Height = -17
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold, fsUnderline]
        ParentColor = False
        ParentFont = False
        Transparent = False
      end
      object Label16: TLabel
        Left = 0
        Top = 117
        Width = 935
        Height = 25
        Align = alTop
        Alignment = taCenter
        Cursor = crHandPoint
        Caption = 'www.example.com'
        Color = clWhite
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clBlue
        Font.Height = -20
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold, fsUnderline]
        ParentColor = False
        ParentFont = False
        Transparent = False
        OnClick = Label13Click
      end
    end
  end
end
